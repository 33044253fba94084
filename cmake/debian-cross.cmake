# A Linux build with Debian's cross compilers (package g++-<arch>-linux-gnu)
# for the triplet that the including toolchain file sets in
# `nerovane_triplet`, with its processor and qemu-user's name for it. Test
# programs run under qemu-user, which takes the target's libraries from its
# folder /usr/<triplet>.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${nerovane_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${nerovane_triplet}-g++)

# Libraries, headers and packages come from the target's folder, never from
# the host's.
set(CMAKE_FIND_ROOT_PATH /usr/${nerovane_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-${nerovane_qemu_cpu} -L /usr/${nerovane_triplet})
