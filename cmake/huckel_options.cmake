# The compile options of the project's own code, carried by one interface
# library that every target of ours links, so that a target gets them whether
# or not it sits in this directory tree (the fuzz build includes this file too)
# and code from outside (RDKit's headers, GoogleTest) is never held to them.
#
# Every stored quantity is a float and every formula is carried in the x87
# extended type: contraction into fused multiply-adds or fast-math would change
# the rounding points the results depend on.

option(HUCKEL_WERROR "Treat compiler warnings as errors (the test script and CI turn it on)" OFF)
option(HUCKEL_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_library(huckel_options INTERFACE)
# Sources include the project's headers by their path from the top of the tree.
# A target of a layer (huckel_layer below) does not see the top of the tree, only
# the folders it links.
get_filename_component(HUCKEL_SOURCE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
target_include_directories(huckel_options INTERFACE
  $<$<NOT:$<BOOL:$<TARGET_PROPERTY:HUCKEL_LAYER>>>:${HUCKEL_SOURCE_ROOT}>)
target_compile_options(huckel_options INTERFACE -Wall -Wextra -ffp-contract=off -fno-fast-math)
if(HUCKEL_WERROR)
  target_compile_options(huckel_options INTERFACE -Werror)
endif()
# GCC 12 at -O3 warns of overlapping copies inside std::string's own inlined
# code, where none can happen; the warning is kept for every other compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(huckel_options INTERFACE -Wno-restrict)
endif()
if(HUCKEL_SANITIZE)
  target_compile_options(huckel_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(huckel_options INTERFACE -fsanitize=address,undefined)
endif()

# The console programs are linked statically, C library included: loading and relocating
# shared libraries at every start costs more than a small dialogue's whole computation, and
# a static program starts faster than a plain C program linked against the shared C library
# (bench/process_start.cpp measures both). The sanitizers need the shared runtime, and a
# Debug build keeps it so that memcheck sees every allocation; both link the C++ runtime
# statically only.
function(huckel_console_program target)
  target_link_libraries(${target} PRIVATE huckel_options)
  if(NOT HUCKEL_SANITIZE)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc $<$<NOT:$<CONFIG:Debug>>:-static>)
  endif()
endfunction()

# A folder's headers for the targets that link `target`: the folder is linked
# (a symbolic link) at its path from the top of the tree under
# <build>/headers/<target>/, and that place goes on the include path of
# `target` and of what links it (`scope` PUBLIC or INTERFACE). Its sources keep
# including "<folder>/name.h".
function(huckel_folder_headers target scope folder)
  set(place ${CMAKE_BINARY_DIR}/headers/${target})
  get_filename_component(parent ${place}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${HUCKEL_SOURCE_ROOT}/${folder} ${place}/${folder} SYMBOLIC)
  target_include_directories(${target} ${scope} ${place})
endfunction()

# A target of one layer of a program built in layers: it sees the headers of
# its own folder and of the folders it links, and no other, so that an include
# that climbs to a layer above it fails to build.
function(huckel_layer target folder)
  set_target_properties(${target} PROPERTIES HUCKEL_LAYER ${folder})
  huckel_folder_headers(${target} PUBLIC ${folder})
endfunction()
