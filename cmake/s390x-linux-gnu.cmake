# IBM Z Linux (Debian's s390x), big-endian, tests under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(nerovane_triplet s390x-linux-gnu)
set(nerovane_qemu_cpu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
