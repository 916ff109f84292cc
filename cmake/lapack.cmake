# LAPACK on OpenBLAS for pimol's engine, when HUCKEL_LAPACK is on: Debian's
# libopenblas-dev (the BLAS, LAPACK's routines and the thread setting, in one
# library) and liblapacke-dev (LAPACK's C interface). The engine calls
# OpenBLAS itself (its thread setting, dsyrk), so OpenBLAS is loaded with the
# program, ahead of the LAPACK that LAPACKE names through the system's
# alternatives: LAPACKE's calls reach OpenBLAS's routines whichever LAPACK
# the alternatives select. With HUCKEL_LAPACK off (a build for
# WebAssembly, where there is no LAPACK) the engine computes on Eigen alone.

option(HUCKEL_LAPACK "Solve pimol's larger matrices with LAPACK on OpenBLAS (off: Eigen alone)" ON)

if(HUCKEL_LAPACK AND NOT TARGET huckel_lapack)
  find_library(OPENBLAS_LIBRARY openblas)
  find_path(OPENBLAS_INCLUDE_DIR openblas_config.h PATH_SUFFIXES openblas-pthread openblas)
  find_library(LAPACKE_LIBRARY lapacke)
  find_path(LAPACKE_INCLUDE_DIR lapacke.h)
  if(NOT OPENBLAS_LIBRARY OR NOT OPENBLAS_INCLUDE_DIR OR NOT LAPACKE_LIBRARY OR NOT LAPACKE_INCLUDE_DIR)
    message(FATAL_ERROR "OpenBLAS (libopenblas-dev) or LAPACKE (liblapacke-dev) was not found: run "
      "scripts/install-dependencies, or configure with -DHUCKEL_LAPACK=OFF to compute on Eigen alone")
  endif()
  add_library(huckel_lapack INTERFACE)
  target_include_directories(huckel_lapack SYSTEM INTERFACE ${OPENBLAS_INCLUDE_DIR} ${LAPACKE_INCLUDE_DIR})
  target_link_libraries(huckel_lapack INTERFACE ${LAPACKE_LIBRARY} ${OPENBLAS_LIBRARY})
endif()
