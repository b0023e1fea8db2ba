# The Release build is what the installation medium and the Debian package ship: it is hardened as Debian
# builds its own programs (position-independent, stack protector, checked string functions, read-only
# relocations bound at start). Other build types keep their flags, so test builds share their compiler cache.
string(APPEND CMAKE_CXX_FLAGS_RELEASE " -fPIE -fstack-protector-strong -fstack-clash-protection -D_FORTIFY_SOURCE=2")
string(APPEND CMAKE_EXE_LINKER_FLAGS_RELEASE " -pie -Wl,-z,relro -Wl,-z,now -Wl,--as-needed")
