# Run by cpack on the staging tree once the components are installed
# (CPACK_PRE_BUILD_SCRIPTS), before it packs. CMake makes the tree's folders,
# and the files that install scripts write, under the umask of whoever packs,
# which CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS cannot lift (mkdir applies
# the umask to its mode too). So each gets the mode a distribution gives it:
# folders and programs 0755, every other file 0644.
execute_process(COMMAND chmod -R u=rwX,go=rX ${CPACK_TEMPORARY_DIRECTORY}
  COMMAND_ERROR_IS_FATAL ANY)
