# Links with lld when the compiler can use it: the Debug test binaries link several times faster
# than with the default ld.bfd.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" GUNSIM_HAVE_LLD)
if(GUNSIM_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
