# The libFuzzer targets and a short CTest run of each.
#
# libFuzzer needs clang++, while the main build keeps its own compiler; so each
# fuzzer is compiled by clang++ directly, in one custom command, into bin/.
# Without a clang++ that can link libFuzzer the tests are reported as skipped.
# For a longer run by hand:
#   <build>/bin/<name>_fuzzer -max_total_time=600 <new-corpus-folder> fuzz/corpus/<name>

set(QUOTARY_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})
set(QUOTARY_FUZZ_FLAGS
    -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)

# Can this clang++ link a fuzzer at all (compiler-rt present)?
find_program(QUOTARY_CLANGXX NAMES clang++)
set(QUOTARY_FUZZ_OK FALSE)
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
        set(QUOTARY_FUZZ_OK TRUE)
    endif()
endif()

# quotary_add_fuzzer(<name> SOURCE <file in fuzz/> LIBRARIES <targets...>
#                    [DICTIONARY <file in fuzz/>])
# Builds bin/<name>_fuzzer from the source and every source of the libraries
# (taken from the targets, so that the lists never drift apart), and adds the
# test fuzz_<name>: five seconds from the seeds in fuzz/corpus/<name>, with the
# tokens of the dictionary when one is given.
function(quotary_add_fuzzer name)
    cmake_parse_arguments(ARG "" "SOURCE;DICTIONARY" "LIBRARIES" ${ARGN})
    set(dictionary "")
    if(ARG_DICTIONARY)
        set(dictionary -dict=${QUOTARY_FUZZ_DIR}/${ARG_DICTIONARY})
    endif()
    set(test fuzz_${name})
    if(NOT QUOTARY_FUZZ_OK)
        add_test(NAME ${test}
            COMMAND sh -c "echo 'clang++ with libFuzzer not found: fuzzer skipped'; exit 77")
        set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77)
        return()
    endif()

    set(fuzzer ${CMAKE_BINARY_DIR}/bin/${name}_fuzzer)
    set(sources ${QUOTARY_FUZZ_DIR}/${ARG_SOURCE})
    file(GLOB headers CONFIGURE_DEPENDS ${QUOTARY_FUZZ_DIR}/*.h)
    foreach(library ${ARG_LIBRARIES})
        get_target_property(library_dir ${library} SOURCE_DIR)
        get_target_property(library_sources ${library} SOURCES)
        foreach(source ${library_sources})
            if(NOT IS_ABSOLUTE ${source})
                set(source ${library_dir}/${source})
            endif()
            list(APPEND sources ${source})
        endforeach()
        file(GLOB library_headers CONFIGURE_DEPENDS ${library_dir}/*.h)
        list(APPEND headers ${library_headers})
    endforeach()

    add_custom_command(
        OUTPUT ${fuzzer}
        COMMAND ${QUOTARY_CLANGXX} ${QUOTARY_FUZZ_FLAGS} -I${PROJECT_SOURCE_DIR}
                ${sources} -o ${fuzzer}
        DEPENDS ${sources} ${headers}
        COMMENT "Building the ${name} fuzzer with clang++"
        VERBATIM)
    add_custom_target(${name}_fuzzer ALL DEPENDS ${fuzzer})

    # New inputs go to a folder in the build tree; the seeds stay untouched.
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/fuzz-corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    add_test(NAME ${test}
        COMMAND ${fuzzer} -max_total_time=5 -timeout=10
                -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz-${name}-
                ${dictionary} ${corpus} ${QUOTARY_FUZZ_DIR}/corpus/${name})
    set_tests_properties(${test} PROPERTIES TIMEOUT 60)
endfunction()

quotary_add_fuzzer(ini_roundtrip
    SOURCE ini_roundtrip_fuzzer.cpp
    LIBRARIES quotary_runtime quotary_inistore)
quotary_add_fuzzer(format_template
    SOURCE format_template_fuzzer.cpp
    LIBRARIES quotary_runtime)
quotary_add_fuzzer(settings_reading
    SOURCE settings_reading_fuzzer.cpp
    LIBRARIES quotary_runtime quotary_inistore quotary_generator quotary_settings)
quotary_add_fuzzer(declaration_reader
    SOURCE declaration_reader_fuzzer.cpp
    LIBRARIES quotary_runtime quotary_generator
    DICTIONARY declaration_reader.dict)
quotary_add_fuzzer(build_form
    SOURCE build_form_fuzzer.cpp
    LIBRARIES quotary_runtime quotary_generator
    DICTIONARY build_form.dict)
