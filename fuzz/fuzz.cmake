# The INI round-trip fuzzer and a short CTest run of it.
#
# libFuzzer needs clang++, while the main build keeps its own compiler; so the
# fuzzer is compiled by clang++ directly, in one custom command, into bin/.
# Without a clang++ that can link libFuzzer the test is reported as skipped.
# For a longer run by hand:
#   <build>/bin/ini_roundtrip_fuzzer -max_total_time=600 <new-corpus-folder> fuzz/corpus

set(QUOTARY_FUZZ_ROOT ${PROJECT_SOURCE_DIR})
set(quotary_fuzzer ${CMAKE_BINARY_DIR}/bin/ini_roundtrip_fuzzer)
# The sources of the runtime and of the INI store, taken from their libraries
# so that the two lists never drift apart.
set(quotary_fuzz_sources ${QUOTARY_FUZZ_ROOT}/fuzz/ini_roundtrip_fuzzer.cpp)
foreach(library quotary_runtime quotary_inistore)
    get_target_property(library_dir ${library} SOURCE_DIR)
    get_target_property(library_sources ${library} SOURCES)
    foreach(source ${library_sources})
        if(NOT IS_ABSOLUTE ${source})
            set(source ${library_dir}/${source})
        endif()
        list(APPEND quotary_fuzz_sources ${source})
    endforeach()
endforeach()
file(GLOB quotary_fuzz_headers CONFIGURE_DEPENDS
    ${QUOTARY_FUZZ_ROOT}/runtime/*.h ${QUOTARY_FUZZ_ROOT}/inistore/*.h)
set(quotary_fuzz_flags
    -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

# Can this clang++ link a fuzzer at all (compiler-rt present)?
find_program(QUOTARY_CLANGXX NAMES clang++)
set(quotary_fuzz_ok FALSE)
if(QUOTARY_CLANGXX)
    set(probe_dir ${CMAKE_CURRENT_BINARY_DIR}/fuzz-probe)
    file(MAKE_DIRECTORY ${probe_dir})
    file(WRITE ${probe_dir}/probe.cpp
        "#include <cstddef>\n#include <cstdint>\n"
        "extern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
    execute_process(
        COMMAND ${QUOTARY_CLANGXX} -fsanitize=fuzzer probe.cpp -o probe
        WORKING_DIRECTORY ${probe_dir}
        RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
    if(probe_result EQUAL 0)
        set(quotary_fuzz_ok TRUE)
    endif()
endif()

if(quotary_fuzz_ok)
    add_custom_command(
        OUTPUT ${quotary_fuzzer}
        COMMAND ${QUOTARY_CLANGXX} ${quotary_fuzz_flags} -I${QUOTARY_FUZZ_ROOT}
                ${quotary_fuzz_sources} -o ${quotary_fuzzer}
        DEPENDS ${quotary_fuzz_sources} ${quotary_fuzz_headers}
        COMMENT "Building the INI round-trip fuzzer with clang++"
        VERBATIM)
    add_custom_target(ini_roundtrip_fuzzer ALL DEPENDS ${quotary_fuzzer})

    # New inputs go to a folder in the build tree; the seeds stay untouched.
    set(quotary_fuzz_corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus)
    file(MAKE_DIRECTORY ${quotary_fuzz_corpus})
    add_test(NAME inistore_fuzz_roundtrip
        COMMAND ${quotary_fuzzer} -max_total_time=5 -timeout=10
                -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz-
                ${quotary_fuzz_corpus} ${QUOTARY_FUZZ_ROOT}/fuzz/corpus)
    set_tests_properties(inistore_fuzz_roundtrip PROPERTIES TIMEOUT 60)
else()
    add_test(NAME inistore_fuzz_roundtrip
        COMMAND sh -c "echo 'clang++ with libFuzzer not found: fuzzer skipped'; exit 77")
    set_tests_properties(inistore_fuzz_roundtrip PROPERTIES SKIP_RETURN_CODE 77)
endif()

# The declaration reader's fuzzer, built and run the same way from the
# runtime's and the generator's sources, with the reader's tokens as a
# dictionary.
set(quotary_reader_fuzzer ${CMAKE_BINARY_DIR}/bin/declaration_reader_fuzzer)
set(quotary_reader_fuzz_sources ${QUOTARY_FUZZ_ROOT}/fuzz/declaration_reader_fuzzer.cpp)
foreach(library quotary_runtime quotary_generator)
    get_target_property(library_dir ${library} SOURCE_DIR)
    get_target_property(library_sources ${library} SOURCES)
    list(TRANSFORM library_sources PREPEND ${library_dir}/ REGEX "^[^/]")
    list(APPEND quotary_reader_fuzz_sources ${library_sources})
endforeach()
file(GLOB quotary_reader_fuzz_headers CONFIGURE_DEPENDS
    ${QUOTARY_FUZZ_ROOT}/runtime/*.h ${QUOTARY_FUZZ_ROOT}/generator/*.h)
if(quotary_fuzz_ok)
    add_custom_command(
        OUTPUT ${quotary_reader_fuzzer}
        COMMAND ${QUOTARY_CLANGXX} ${quotary_fuzz_flags} -I${QUOTARY_FUZZ_ROOT}
                ${quotary_reader_fuzz_sources} -o ${quotary_reader_fuzzer}
        DEPENDS ${quotary_reader_fuzz_sources} ${quotary_reader_fuzz_headers}
        COMMENT "Building the declaration reader fuzzer with clang++"
        VERBATIM)
    add_custom_target(declaration_reader_fuzzer ALL DEPENDS ${quotary_reader_fuzzer})
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/declaration-fuzz-corpus)
    add_test(NAME generator_fuzz_declaration_reader
        COMMAND ${quotary_reader_fuzzer} -max_total_time=5 -timeout=10
                -dict=${QUOTARY_FUZZ_ROOT}/fuzz/declaration.dict
                -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/declaration-fuzz-
                ${CMAKE_CURRENT_BINARY_DIR}/declaration-fuzz-corpus
                ${QUOTARY_FUZZ_ROOT}/fuzz/declaration-corpus)
    set_tests_properties(generator_fuzz_declaration_reader PROPERTIES TIMEOUT 60)
else()
    add_test(NAME generator_fuzz_declaration_reader
        COMMAND sh -c "echo 'clang++ with libFuzzer not found: fuzzer skipped'; exit 77")
    set_tests_properties(generator_fuzz_declaration_reader PROPERTIES SKIP_RETURN_CODE 77)
endif()
