# Refuses an include that reaches a header other than through the including target's include
# root: a path with "." or ".." in it, an absolute path or one with backslashes, and a quoted
# include that names a file beside the including file (a quoted include looks in the
# including file's own folder first, so "headless/virtual_clock.h" from ui/form.cpp or
# "form.h" from ui/control.cpp would compile whatever the root holds). Every project include
# is written from src/, as "ui/form.h", and found through the root.
#
#   cmake -DFILES=<file listing the sources and headers, one a line> -DSTAMP=<file> -P include_check.cmake
#
# Prints one line for each refused include (file:line: the include and why) and fails; on
# success touches STAMP.
if(NOT FILES OR NOT STAMP)
  message(FATAL_ERROR "include_check.cmake: FILES and STAMP are needed")
endif()
file(STRINGS ${FILES} sources)
set(refused 0)
foreach(source ${sources})
  get_filename_component(folder ${source} DIRECTORY)
  file(READ ${source} text)
  file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^\">]*)[\">]")
      continue()
    endif()
    set(quote ${CMAKE_MATCH_1})
    set(path ${CMAKE_MATCH_2})
    set(why "")
    if(path MATCHES "\\\\")
      set(why "has a backslash")
    elseif(IS_ABSOLUTE "${path}" OR path MATCHES "^/" OR path MATCHES "^[A-Za-z]:")
      set(why "is an absolute path")
    elseif(path MATCHES "(^|/)\\.\\.?(/|$)")
      set(why "has a \".\" or \"..\" step")
    elseif(quote STREQUAL "\"" AND EXISTS "${folder}/${path}")
      set(why "names a file beside the including file, not one through the include root")
    endif()
    if(why)
      # The line number, from the newlines before the line's first occurrence.
      string(FIND "${text}" "${line}" at)
      string(SUBSTRING "${text}" 0 ${at} before)
      string(REGEX REPLACE "[^\n]" "" newlines "${before}")
      string(LENGTH "${newlines}" number)
      math(EXPR number "${number} + 1")
      if(quote STREQUAL "<")
        set(shown "<${path}>")
      else()
        set(shown "\"${path}\"")
      endif()
      message(NOTICE "${source}:${number}: include ${shown} refused: it ${why}")
      math(EXPR refused "${refused} + 1")
    endif()
  endforeach()
endforeach()
if(refused GREATER 0)
  message(FATAL_ERROR "${refused} include(s) refused; write each from src/, as \"ui/form.h\"")
endif()
file(TOUCH ${STAMP})
