# Included after every project() of the libraries built for Windows
# (CMAKE_PROJECT_INCLUDE): the MinGW toolchain file looks for libraries only
# under its own root, and this adds the prefix they are installed to.
list(APPEND CMAKE_FIND_ROOT_PATH "${KW_WINDOWS_PREFIX}")
