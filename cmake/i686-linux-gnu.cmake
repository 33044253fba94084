# 32-bit x86 Linux to Debian's i386 baseline, the i686 without SSE2, tests
# under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(nerovane_triplet i686-linux-gnu)
set(nerovane_qemu_cpu i386)
set(CMAKE_C_FLAGS_INIT -march=i686)
set(CMAKE_CXX_FLAGS_INIT -march=i686)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
