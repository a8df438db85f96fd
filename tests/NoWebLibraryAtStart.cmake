# Checks that the client program does not load libcurl when it starts. libcurl and the thirty-odd
# libraries it needs (TLS, Kerberos, LDAP, compression and more) would be mapped and relocated
# before main, although no web page is asked for before the log-in answer: the web transfers open
# the library on their own thread at their first transfer (src/platform/CurlLibrary.h).
# Run: cmake -DPROGRAM=<the client program> -P NoWebLibraryAtStart.cmake
execute_process(COMMAND ldd ${PROGRAM} OUTPUT_VARIABLE libraries RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ldd could not list the libraries ${PROGRAM} loads")
endif()
if(libraries MATCHES "libcurl[^ \t\n]*")
  message(FATAL_ERROR "${PROGRAM} loads ${CMAKE_MATCH_0} at start-up, with every library it needs, before "
    "main runs. The web transfers open libcurl when the first page is asked for "
    "(src/platform/CurlLibrary.h): link no target of the program with libcurl, use its headers only.")
endif()
