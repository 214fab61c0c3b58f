# The layers of src/ as build targets. Each target compiles against an include root of its
# own, generated in the build tree, that holds links to the headers of its own folders and of
# the folders it may use, and nothing else; so an include the wrong way (ui including a
# settings header, the panel including a dialog page) does not compile. A further generated
# source includes every header of the target's own folders, so a header's includes are
# checked too, even one no source of the target includes. The folders a target may use also
# give the layers it links: that list is written once, as USES.
#
# A quoted include looks in the including file's own folder before the root, so each layer's
# sources and headers are also read by cmake/include_check.cmake, which refuses any include
# that would be found other than through the root ("..", absolute paths, a file beside the
# including one): every project include is written from src/, as "ui/form.h".
set(QIM_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(QIM_GENERATED_ROOT ${PROJECT_BINARY_DIR}/generated)
set(QIM_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include_roots)
set(QIM_INCLUDE_CHECK ${CMAKE_CURRENT_LIST_DIR}/include_check.cmake)

# qim_include_root(<target> <folder>...): compiles <target> against a root that exposes each
# folder of src/ ("ui", "ui/headless": its headers, not its subfolders), and links the layers
# those folders belong to (but the target itself). Generated headers (build_version.h) are
# found beside src/'s.
function(qim_include_root target)
  set(root ${QIM_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  set(layers "")
  foreach(folder ${ARGN})
    file(GLOB headers CONFIGURE_DEPENDS ${QIM_SOURCE_ROOT}/${folder}/*.h ${QIM_GENERATED_ROOT}/${folder}/*.h)
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
    get_property(layer GLOBAL PROPERTY QIM_LAYER_OF_${folder})
    if(layer AND NOT layer STREQUAL target)
      list(APPEND layers ${layer})
    endif()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
  if(layers)
    list(REMOVE_DUPLICATES layers)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PUBLIC ${layers})
    else()
      target_link_libraries(${target} PRIVATE ${layers})
    endif()
  endif()
endfunction()

# qim_check_includes(<target> <file>...): the target's build first refuses, through
# cmake/include_check.cmake, any include of the files found other than through its root.
function(qim_check_includes target)
  set(list ${PROJECT_BINARY_DIR}/layer_checks/${target}_includes.txt)
  set(stamp ${PROJECT_BINARY_DIR}/layer_checks/${target}_includes.stamp)
  string(REPLACE ";" "\n" lines "${ARGN}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n")
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DFILES=${list} -DSTAMP=${stamp} -P ${QIM_INCLUDE_CHECK}
    DEPENDS ${ARGN} ${list} ${QIM_INCLUDE_CHECK}
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${stamp})
endfunction()

# qim_layer(<target> OWN <folder>... [USES <folder>...]): a static library of the sources of
# its own folders, compiled against its own folders and the folders it may use, and linking
# the layers of those.
function(qim_layer target)
  cmake_parse_arguments(L "" "" "OWN;USES" ${ARGN})
  set(sources "")
  set(headers "")
  set(includes "")
  foreach(folder ${L_OWN})
    set_property(GLOBAL PROPERTY QIM_LAYER_OF_${folder} ${target})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${QIM_SOURCE_ROOT}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
    file(GLOB folder_headers CONFIGURE_DEPENDS RELATIVE ${QIM_SOURCE_ROOT} ${QIM_SOURCE_ROOT}/${folder}/*.h)
    foreach(header ${folder_headers})
      string(APPEND includes "#include \"${header}\"\n")
      list(APPEND headers ${QIM_SOURCE_ROOT}/${header})
    endforeach()
  endforeach()
  set(check ${PROJECT_BINARY_DIR}/layer_checks/${target}_headers.cpp)
  file(CONFIGURE OUTPUT ${check} @ONLY
       CONTENT "// Generated: every header of ${target}'s own folders, compiled against its include root.\n${includes}")
  add_library(${target} STATIC ${sources} ${check})
  qim_include_root(${target} ${L_OWN} ${L_USES})
  qim_check_includes(${target} ${sources} ${headers})
  set_property(GLOBAL APPEND PROPERTY QIM_LAYERS ${target})
endfunction()
