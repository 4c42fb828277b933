// zziplib, as every unit includes it.
//
// The game is built with a 64-bit off_t everywhere (_FILE_OFFSET_BITS=64 on
// 32-bit x86). Debian's 32-bit zziplib is not: it exports none of the
// "...64" names its headers switch to when they see a 64-bit off_t, so a
// unit that included them as they are would not link. The game calls only
// functions that pass no off_t (opening, reading, stat-ing and closing
// archives and their members; ZZIP_STAT's sizes are int), so it keeps the
// library's plain names: the headers are read as if off_t were the
// library's own, after the system's headers have fixed off_t at 64 bits
// for the unit. On 64-bit systems nothing changes.
#pragma once

#include <sys/types.h>

#if !defined(__LP64__) && defined(_FILE_OFFSET_BITS) && _FILE_OFFSET_BITS == 64
#define VELMORANT_ZZIP_OFFSET_BITS_WERE_64
#undef _FILE_OFFSET_BITS
#endif

#include <zzip/zzip.h>

#ifdef VELMORANT_ZZIP_OFFSET_BITS_WERE_64
#define _FILE_OFFSET_BITS 64
#undef VELMORANT_ZZIP_OFFSET_BITS_WERE_64
#endif

#ifdef ZZIP_LARGEFILE_RENAME
#error "zziplib's large-file names are not in the installed library"
#endif

// The headers must be the library's own architecture's: on 32-bit x86 the
// 64-bit package's headers would describe an 8-byte long.
#if defined(ZZIP_SIZEOF_LONG)
static_assert(ZZIP_SIZEOF_LONG == sizeof(long), "zziplib's headers are another architecture's");
#endif
