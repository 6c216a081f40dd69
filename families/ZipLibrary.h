#pragma once

#include <zip.h>

// The libzip functions a family file is read and written with, loaded from the shared
// library when the first family file is read or written instead of when the program
// starts: libzip brings the OpenSSL crypto library with it (for encrypted zips, which
// family files never are), and loading and relocating both would delay every start of a
// game that may never share a family. The program is linked with --as-needed so that
// nothing else pulls them in.
struct ZipLibrary
{
#define ZORBEL_ZIP_FUNCTIONS(X)                                                                                        \
    X(zip_close)                                                                                                       \
    X(zip_discard)                                                                                                     \
    X(zip_error_code_zip)                                                                                              \
    X(zip_error_fini)                                                                                                  \
    X(zip_error_init)                                                                                                  \
    X(zip_fclose)                                                                                                      \
    X(zip_file_add)                                                                                                    \
    X(zip_file_set_mtime)                                                                                              \
    X(zip_file_strerror)                                                                                               \
    X(zip_fopen_index)                                                                                                 \
    X(zip_fread)                                                                                                       \
    X(zip_get_error)                                                                                                   \
    X(zip_get_num_entries)                                                                                             \
    X(zip_open_from_source)                                                                                            \
    X(zip_set_file_compression)                                                                                        \
    X(zip_source_buffer)                                                                                               \
    X(zip_source_buffer_create)                                                                                        \
    X(zip_source_close)                                                                                                \
    X(zip_source_free)                                                                                                 \
    X(zip_source_keep)                                                                                                 \
    X(zip_source_open)                                                                                                 \
    X(zip_source_read)                                                                                                 \
    X(zip_source_stat)                                                                                                 \
    X(zip_stat_index)                                                                                                  \
    X(zip_stat_init)                                                                                                   \
    X(zip_strerror)

#define ZORBEL_DECLARE_FUNCTION(name) decltype(&::name) name = nullptr;
    ZORBEL_ZIP_FUNCTIONS(ZORBEL_DECLARE_FUNCTION)
#undef ZORBEL_DECLARE_FUNCTION

    // The loaded functions, or null when the library or one of them is missing. Loaded at
    // the first call (thread-safe), kept until the program ends.
    static const ZipLibrary *get();
};
