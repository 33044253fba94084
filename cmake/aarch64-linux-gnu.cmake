# 64-bit Arm Linux (Debian's arm64), tests under qemu-user.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(nerovane_triplet aarch64-linux-gnu)
set(nerovane_qemu_cpu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
