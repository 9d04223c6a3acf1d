# Run by cpack between staging the files and packing them: directories were created through the
# umask of whoever packs, so they get the usual rwxr-xr-x here (files have theirs from install()).
file(GLOB_RECURSE staged_dirs LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(APPEND staged_dirs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
foreach(entry IN LISTS staged_dirs)
  if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
    file(CHMOD "${entry}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
                                      GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
