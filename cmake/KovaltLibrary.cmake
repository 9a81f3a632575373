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
