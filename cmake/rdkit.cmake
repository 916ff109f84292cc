# RDKit, which Debian ships without CMake package files: its headers and
# libraries found one by one, as the interface library `rdkit` (all but
# MolDraw2D, whose library is RDKIT_MolDraw2D_LIBRARY, for the drawing module
# alone). The main build's pimol and the fuzz build both include this.
find_path(RDKIT_INCLUDE_DIR GraphMol/ROMol.h PATH_SUFFIXES rdkit)
set(RDKIT_COMPONENTS
  MolDraw2D Depictor DistGeomHelpers FileParsers SmilesParse SubstructMatch GraphMol
  RDGeometryLib RDGeneral)
set(RDKIT_LIBRARIES)
foreach(component ${RDKIT_COMPONENTS})
  find_library(RDKIT_${component}_LIBRARY RDKit${component})
  if(NOT RDKIT_${component}_LIBRARY)
    message(FATAL_ERROR "RDKit's ${component} library was not found: run "
      "scripts/install-dependencies, or configure with -DHUCKEL_PIMOL=OFF")
  endif()
  if(NOT component STREQUAL MolDraw2D)
    list(APPEND RDKIT_LIBRARIES ${RDKIT_${component}_LIBRARY})
  endif()
endforeach()
find_package(Boost REQUIRED)
if(NOT RDKIT_INCLUDE_DIR)
  message(FATAL_ERROR "RDKit's headers were not found: run "
    "scripts/install-dependencies, or configure with -DHUCKEL_PIMOL=OFF")
endif()

add_library(rdkit INTERFACE)
target_include_directories(rdkit SYSTEM INTERFACE ${RDKIT_INCLUDE_DIR} ${Boost_INCLUDE_DIRS})
target_link_libraries(rdkit INTERFACE ${RDKIT_LIBRARIES})
