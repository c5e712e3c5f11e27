# Tries the flags that the library's link will get, however they came: from CXXFLAGS or LDFLAGS, a
# configuration's own flags, a parent project's options or a toolchain file. A small function is
# linked as dorvex.so is, by try_compile, which brings the compiler with its target and sysroot and
# each configuration's flags, with the options read from the library's own targets. Included by
# src/CMakeLists.txt once the target dorvex and those it links have all of their options.
#
# Flags that need a runtime, such as --coverage or -pg, are refused, for a library that links
# nothing cannot resolve their calls. The linker's folding of identical code is turned off where
# the linker knows how.

# What the library's own objects are compiled with. Options may hold generator expressions, which
# try_compile evaluates as it would for the library.
add_library(dorvex_link_probe INTERFACE IMPORTED)
set(probe_COMPILE_OPTIONS)
set(probe_LINK_OPTIONS ${CMAKE_SHARED_MODULE_CXX_FLAGS} ${CMAKE_SHARED_MODULE_CREATE_CXX_FLAGS})
foreach(property COMPILE_OPTIONS LINK_OPTIONS)
  get_target_property(options dorvex ${property})
  list(APPEND probe_${property} ${options})
  foreach(target dorvex_internal dorvex_headers dorvex_warnings)
    get_target_property(options ${target} INTERFACE_${property})
    list(APPEND probe_${property} ${options})
  endforeach()
  list(REMOVE_ITEM probe_${property} options-NOTFOUND)
  # An option may read a property of the target that it applies to, such as its TYPE, which the
  # probe would answer for a test program. Such a read gets the library's value.
  string(REGEX MATCHALL "\\$<TARGET_PROPERTY:[A-Za-z_][A-Za-z0-9_]*>" reads "${probe_${property}}")
  foreach(read IN LISTS reads)
    string(REGEX REPLACE "^.*:(.*)>$" "\\1" name "${read}")
    get_target_property(value dorvex ${name})
    if(value STREQUAL "value-NOTFOUND")
      set(value "")
    endif()
    string(REPLACE ";" "$<SEMICOLON>" value "${value}")
    string(REPLACE "${read}" "${value}" probe_${property} "${probe_${property}}")
  endforeach()
endforeach()
set_target_properties(dorvex_link_probe PROPERTIES
  INTERFACE_COMPILE_OPTIONS "${probe_COMPILE_OPTIONS}")

# Sets `result` to whether the probe links in `config`, with the further link options that follow.
# It has a frame and makes a call, as the library's functions do, so that instrumentation hooks it.
function(dorvex_probe_links result config)
  set_target_properties(dorvex_link_probe PROPERTIES
    INTERFACE_LINK_OPTIONS "${probe_LINK_OPTIONS};${ARGN}")
  string(TOUPPER "${config}" upper)
  set(CMAKE_TRY_COMPILE_CONFIGURATION "${config}")
  set(CMAKE_TRY_COMPILE_TARGET_TYPE EXECUTABLE) # A toolchain file may have set it to compile only.
  set(CMAKE_EXE_LINKER_FLAGS "${CMAKE_MODULE_LINKER_FLAGS} ${CMAKE_MODULE_LINKER_FLAGS_${upper}}")
  try_compile(links SOURCE_FROM_CONTENT probe.cpp [[
extern "C" float dorvex_probe(float (*scale)(float), float x);
extern "C" float dorvex_probe(float (*scale)(float), float x) { return scale(x) * 0.5f; }
]]
    LINK_LIBRARIES dorvex_link_probe OUTPUT_VARIABLE output NO_CACHE)
  set(${result} ${links} PARENT_SCOPE)
  set(${result}_output "${output}" PARENT_SCOPE)
endfunction()

# In a build of several configurations, each has its own flags, and so its own outcome.
get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)

# Refuses flags that need a runtime in `config`, and keeps the linker from folding code there.
function(dorvex_check_link config)
  set(in_config 1)
  if(multi_config)
    set(in_config "$<CONFIG:${config}>")
  endif()
  dorvex_probe_links(links "${config}")
  if(NOT links)
    string(REGEX MATCHALL "[^\n]*(error:|undefined reference)[^\n]*" output "${links_output}")
    list(SUBLIST output 0 3 output)
    list(JOIN output "\n" output)
    string(CONCAT reason "dorvex.so links no runtime, so it cannot be built with flags that need "
      "one, such as --coverage or -pg. Take them out of CXXFLAGS, LDFLAGS or the options of a "
      "parent project; for a library under the sanitizers, use the preset \"sanitize\". Linking a "
      "test function as the library is linked gave:\n${output}")
    if(NOT multi_config)
      message(FATAL_ERROR "${reason}")
    endif()
    # The other configurations may still be built.
    message(WARNING "The configuration ${config} will stop before linking dorvex.so: ${reason}")
    set(refusal ${CMAKE_CURRENT_BINARY_DIR}/refuse_${config}.cmake)
    file(WRITE ${refusal} "message(FATAL_ERROR [==[${reason}]==])\n")
    add_custom_command(TARGET dorvex PRE_LINK
      COMMAND "$<${in_config}:${CMAKE_COMMAND};-P;${refusal}>" COMMAND_EXPAND_LISTS)
    return()
  endif()
  dorvex_probe_links(knows_icf "${config}" LINKER:--icf=none)
  if(knows_icf)
    target_link_options(dorvex PRIVATE "$<${in_config}:LINKER:--icf=none>")
  endif()
endfunction()

if(multi_config)
  foreach(config IN LISTS CMAKE_CONFIGURATION_TYPES)
    dorvex_check_link(${config})
  endforeach()
else()
  dorvex_check_link("${CMAKE_BUILD_TYPE}")
endif()
