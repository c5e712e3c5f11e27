# Refuses, at configure time, flags that would make the library depend on a runtime: --coverage,
# -pg and the like add calls that a library which links nothing cannot resolve. It links a small
# function as the library would be linked, with the flags that the build was given.
if(DORVEX_SANITIZE)
  return()
endif()
set(probe ${PROJECT_BINARY_DIR}/CMakeFiles/links_alone)
file(WRITE ${probe}/probe.cpp "extern \"C\" float dorvex_probe(float x) { return x * 0.5f; }\n")
string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
separate_arguments(compile_flags UNIX_COMMAND
  "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${config}} ${baseline} ${library_options}")
separate_arguments(link_flags UNIX_COMMAND
  "${CMAKE_MODULE_LINKER_FLAGS} ${CMAKE_MODULE_LINKER_FLAGS_${config}}")
string(REPLACE "LINKER:" "-Wl," link_options "${library_link_options}")
execute_process(
  COMMAND ${CMAKE_CXX_COMPILER} ${compile_flags} ${link_flags} ${link_options} -shared
          probe.cpp -o probe.so
  WORKING_DIRECTORY ${probe} RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  string(SUBSTRING "${output}" 0 1000 output)
  message(FATAL_ERROR
    "dorvex.so links no runtime, so it cannot be built with flags that need one, such as "
    "--coverage or -pg. Take them out of CXXFLAGS, CMAKE_CXX_FLAGS or LDFLAGS; for a library "
    "under the sanitizers, use the preset \"sanitize\". Linking a test function began:\n${output}")
endif()
