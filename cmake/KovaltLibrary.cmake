# kovalt_library(FOLDER [DEPS targets...])
#
# Makes the folder a static library of every .cpp in it but main.cpp (the
# folder's program, if any, which the folder builds itself): kovalt_FOLDER,
# or kovalt_link_ui for the folder link/ui. Its headers are included as
# "FOLDER/name.h" through a folder of its own that holds a link to each of
# them, and to nothing else: a target sees the headers of the libraries it
# links and no others, a sub-folder's included, so an include that breaks
# the layering fails the build.
#
# The program's core (platform, util, link, gen, acquisition, display,
# export, bode and sim) runs without windows: those libraries link no Qt Widgets, so
# a Widgets header is not found there. The windows of a subsystem live in
# its ui sub-folder, a library of its own that may. Drawing is display's
# alone: the rest of the core links no Qt Gui, so kovalt-acq starts without
# loading a desktop's libraries.
function(kovalt_library folder)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  string(REPLACE "/" "_" nom ${folder})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(kovalt_${nom} STATIC ${sources} ${headers})
  # Made afresh at each configuration, so a header moved or removed since
  # leaves no way to it behind.
  set(inc ${CMAKE_BINARY_DIR}/include/${nom})
  file(REMOVE_RECURSE ${inc})
  file(MAKE_DIRECTORY ${inc}/${folder})
  foreach(header IN LISTS headers)
    get_filename_component(fichier ${header} NAME)
    file(CREATE_LINK ${header} ${inc}/${folder}/${fichier} SYMBOLIC)
  endforeach()
  target_include_directories(kovalt_${nom} PUBLIC ${inc})
  target_link_libraries(kovalt_${nom} PUBLIC ${L_DEPS})
  kovalt_check_order(${folder} "${L_DEPS}")
  if(folder MATCHES "/ui$" OR folder STREQUAL "app")
    return()
  endif()
  # A core library stays without windows, also through what it links.
  foreach(dep IN LISTS L_DEPS)
    if(dep MATCHES "^Qt6::(Widgets|PrintSupport)$" OR dep MATCHES "_ui$")
      message(FATAL_ERROR "kovalt_${nom} belongs to the core: it may not link ${dep}")
    endif()
    if(NOT folder STREQUAL "display" AND dep MATCHES "^(Qt6::Gui|Qt6::Svg|kovalt_display)$")
      message(FATAL_ERROR "kovalt_${nom} draws nothing: ${dep} is for display/ alone")
    endif()
  endforeach()
endfunction()

# kovalt_check_order(FOLDER DEPS)
#
# The layering of KOVALT_FOLDERS: a core library links core libraries of the
# folders before its own (a sub-library such as platform/dde also the main one
# of its folder); a ui/ library links any core library, and ui/ libraries of
# the folders before its own. So nothing links up, and no two libraries link
# each other.
function(kovalt_check_order folder deps)
  string(REGEX MATCH "^[^/]+" top ${folder})
  list(FIND KOVALT_FOLDERS ${top} rang)
  set(ui FALSE)
  if(folder MATCHES "/ui$" OR top STREQUAL "app" OR top STREQUAL "acq")
    set(ui TRUE)
  endif()
  foreach(dep IN LISTS deps)
    if(NOT dep MATCHES "^kovalt_(.+)$")
      continue()
    endif()
    set(nom ${CMAKE_MATCH_1})
    string(REGEX MATCH "^[^_]+" dossier ${nom})
    list(FIND KOVALT_FOLDERS ${dossier} rangDep)
    if(nom MATCHES "_ui$")
      set(permis ${ui})
      if(permis AND NOT rangDep LESS rang)
        set(permis FALSE)
      endif()
    elseif(ui OR rangDep LESS rang OR (nom STREQUAL top AND NOT folder STREQUAL top))
      set(permis TRUE)
    else()
      set(permis FALSE)
    endif()
    if(NOT permis)
      string(REPLACE "/" "_" cible ${folder})
      message(FATAL_ERROR "kovalt_${cible} may not link ${dep}: it lies above it in KOVALT_FOLDERS")
    endif()
  endforeach()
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
