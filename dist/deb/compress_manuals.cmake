# Run by CPack after the install into its staging folders and before the packages are made:
# every manual page there is compressed with gzip -9n (no name or time stamp, so the same
# page gives the same bytes).
file(GLOB_RECURSE files "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(page IN LISTS files)
  if(NOT page MATCHES "/share/man/man[0-9]/[^/]+\\.[0-9]$")
    continue()
  endif()
  execute_process(COMMAND gzip -9n "${page}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${page}")
  endif()
endforeach()
