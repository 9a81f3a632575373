# kovalt_library(FOLDER [DEPS targets...])
#
# Makes the folder a static library kovalt_<FOLDER> of every .cpp in it but
# main.cpp (the folder's program, if any, which the folder builds itself). Its
# headers are included as "FOLDER/name.h" through a folder of its own that
# holds only a link to FOLDER, so a target sees the headers of the folders it
# links and no others: an include that breaks the layering fails the build.
function(kovalt_library folder)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(kovalt_${folder} STATIC ${sources} ${headers})
  set(inc ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${inc})
  if(NOT EXISTS ${inc}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${inc}/${folder} SYMBOLIC)
  endif()
  target_include_directories(kovalt_${folder} PUBLIC ${inc})
  target_link_libraries(kovalt_${folder} PUBLIC ${L_DEPS})
endfunction()

# kovalt_own_files(TARGET)
#
# Puts the program's shipped settings next to TARGET once it is built, so a
# program run from the build tree finds them where it looks: the settings
# file holds the measurement catalogue, the configuration beside it sets up
# the frequency-response window for an RC filter (input, output and phase).
# The build tree's program keeps them next to itself: each is put there once,
# afterwards it holds the user's own settings, which a new build must not
# overwrite. An installed program copies them from share/kovalt into the
# user's folder on its first start.
function(kovalt_own_files target)
  foreach(fichier kovalt.ini kovalt.KV)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR}/app/${fichier}
              -DDEST=$<TARGET_FILE_DIR:${target}>/${fichier}
              -P ${PROJECT_SOURCE_DIR}/cmake/CopyIfAbsent.cmake)
  endforeach()
endfunction()
