# The layers of src/ as build targets. Each target compiles against an include root of its
# own, generated in the build tree, that holds links to the headers of its own folders and of
# the folders (or single headers) it may use, and nothing else; so an include the wrong way
# (ui including a settings header, the panel including a dialog page) does not compile. A
# further generated source includes every header of the target's own folders, so a header's
# includes are checked too, even one no source of the target includes.
set(QIM_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(QIM_GENERATED_ROOT ${PROJECT_BINARY_DIR}/generated)
set(QIM_INCLUDE_ROOTS ${PROJECT_BINARY_DIR}/include_roots)

# qim_include_root(<target> <entry>...): compiles <target> against a root that exposes each
# entry, a folder of src/ ("ui", "ui/headless": its headers, not its subfolders) or one header
# ("dialog/panel_link.h"). Generated headers (build_version.h) are found beside src/'s.
function(qim_include_root target)
  set(root ${QIM_INCLUDE_ROOTS}/${target})
  file(REMOVE_RECURSE ${root})
  foreach(entry ${ARGN})
    if(entry MATCHES "\\.h$")
      set(headers ${QIM_SOURCE_ROOT}/${entry})
      get_filename_component(folder ${entry} DIRECTORY)
    else()
      file(GLOB headers CONFIGURE_DEPENDS ${QIM_SOURCE_ROOT}/${entry}/*.h ${QIM_GENERATED_ROOT}/${entry}/*.h)
      set(folder ${entry})
    endif()
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header ${headers})
      get_filename_component(name ${header} NAME)
      file(CREATE_LINK ${header} ${root}/${folder}/${name} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${root})
endfunction()

# qim_layer(<target> OWN <folder>... [USES <entry>...] [LINKS <target>...]):
# a static library of the sources of its own folders, compiled against its own folders and
# the entries it may use, linking the layers below it.
function(qim_layer target)
  cmake_parse_arguments(L "" "" "OWN;USES;LINKS" ${ARGN})
  set(sources "")
  set(includes "")
  foreach(folder ${L_OWN})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${QIM_SOURCE_ROOT}/${folder}/*.cpp)
    list(APPEND sources ${folder_sources})
    file(GLOB folder_headers CONFIGURE_DEPENDS RELATIVE ${QIM_SOURCE_ROOT} ${QIM_SOURCE_ROOT}/${folder}/*.h)
    foreach(header ${folder_headers})
      string(APPEND includes "#include \"${header}\"\n")
    endforeach()
  endforeach()
  set(check ${PROJECT_BINARY_DIR}/layer_checks/${target}_headers.cpp)
  file(CONFIGURE OUTPUT ${check} @ONLY
       CONTENT "// Generated: every header of ${target}'s own folders, compiled against its include root.\n${includes}")
  add_library(${target} STATIC ${sources} ${check})
  if(L_LINKS)
    target_link_libraries(${target} PUBLIC ${L_LINKS})
  endif()
  qim_include_root(${target} ${L_OWN} ${L_USES})
  set_property(GLOBAL APPEND PROPERTY QIM_LAYERS ${target})
endfunction()
