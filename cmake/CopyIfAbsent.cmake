# cmake -DSOURCE=... -DDEST=... -P CopyIfAbsent.cmake
if(NOT EXISTS "${DEST}")
  configure_file("${SOURCE}" "${DEST}" COPYONLY)
endif()
