# Where pimol's code finds what it ships with (pimol/common/locations.h says
# in which order it looks): the definitions common/locations.cpp is compiled
# with, stated here once for every build that compiles it.
#
#   pimol_locations(TARGET)
#     pimol's own build: the parameter sets in the installed data folder as
#     seen from the executable's folder (or the Python package's), or else
#     the one compiled in; the modules (drawing, LAPACK) in the installed
#     library folder as seen from there, or else as this build tree's module
#     files; pinet as this build tree's target file.
#   pimol_locations(TARGET DATA_DIR FOLDER)
#     A build with no installed layout (the page's engine, the fuzz targets):
#     the parameter sets in FOLDER alone, and no pinet and no module to find.
#
# PIMOL_DATA_INSTALL_DIR and PIMOL_MODULE_INSTALL_DIR are where the install
# lays the sets and the modules, relative to the prefix.
include(GNUInstallDirs)
set(PIMOL_DATA_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/pimol)
set(PIMOL_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/pimol)

function(pimol_locations target)
  cmake_parse_arguments(PARSE_ARGV 1 where "" "DATA_DIR" "")
  if(where_DATA_DIR)
    set(data_dir ${where_DATA_DIR})
    foreach(relative data_from_bin data_from_package module_from_bin module_from_package)
      set(${relative} .)
    endforeach()
    set(built_pinet "")
    set(drawing_module "")
    set(built_drawing_module "")
  else()
    set(data_dir ${CMAKE_INSTALL_FULL_DATADIR}/pimol)
    set(module_dir ${CMAKE_INSTALL_FULL_LIBDIR}/pimol)
    # HUCKEL_PYTHON_DIR: where the Python package is installed, relative to the prefix.
    set(package_dir ${CMAKE_INSTALL_PREFIX}/${HUCKEL_PYTHON_DIR}/pimol)
    file(RELATIVE_PATH data_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${data_dir})
    file(RELATIVE_PATH data_from_package ${package_dir} ${data_dir})
    file(RELATIVE_PATH module_from_bin ${CMAKE_INSTALL_FULL_BINDIR} ${module_dir})
    file(RELATIVE_PATH module_from_package ${package_dir} ${module_dir})
    set(built_pinet $<TARGET_FILE:pinet>)
    set(drawing_module $<TARGET_FILE_NAME:pimol-drawing>)
    set(built_drawing_module $<TARGET_FILE:pimol-drawing>)
  endif()
  target_compile_definitions(${target} PRIVATE
    PIMOL_DATA_DIR="${data_dir}"
    PIMOL_DATA_FROM_BIN="${data_from_bin}"
    PIMOL_DATA_FROM_PACKAGE="${data_from_package}"
    PIMOL_BUILT_PINET="${built_pinet}"
    PIMOL_DRAWING_MODULE="${drawing_module}"
    PIMOL_BUILT_DRAWING_MODULE="${built_drawing_module}"
    PIMOL_MODULE_FROM_BIN="${module_from_bin}"
    PIMOL_MODULE_FROM_PACKAGE="${module_from_package}")
endfunction()
