# A Debian package of what `cmake --install` puts in place: the three programs,
# their man pages, pimol's heteroatom table, the Python package pimol (in the
# system's Python path), the user's guide and the examples.
#
#     cpack --config <build folder>/CPackConfig.cmake -G DEB
#
# The dependencies on shared libraries (the C library, and RDKit's for pimol)
# are found by dpkg-shlibdeps (Debian's dpkg-dev, which
# scripts/install-dependencies --tests installs).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME huckel-console)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "Hückel molecular-orbital programs for planar conjugated pi systems")
set(CPACK_PACKAGE_DESCRIPTION
  "pinet computes a molecule given as a semimatrix of connectivity digits,
with derivatives (heteroatoms), and prints orbital energies, coefficients, the
total pi-electron energy, charges, free valences and bond orders. piroot prints
the roots and coefficient vectors of a symmetric matrix typed element by
element. pimol takes molecules as SMILES strings or MOL and SDF files, writes
and runs the pinet dialogue and draws the molecules. The Python package pimol
computes with the same engine in-process, from Python and Jupyter.")
set(HUCKEL_PACKAGE_CONTACT "Hückel console maintainers <maintainers@example.org>"
  CACHE STRING "The maintainer named in the Debian package")
set(CPACK_PACKAGE_CONTACT ${HUCKEL_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python package's extension is built for Debian's python3 and gives numpy
# arrays; it takes RDKit molecules where RDKit's Python module is installed,
# and gives a screen's table with pandas.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "python3, python3-numpy")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-rdkit, python3-pandas")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
include(CPack)
