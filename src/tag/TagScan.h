#pragma once
// Finding the characters that end a token in a run of document text, sixteen bytes at a time.

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ORB_TAG_SCAN_SSE2 1
#endif

namespace taglib {

// The first character in [P, End) equal to A or B, or End.
inline const char* FindEither(const char* p, const char* end, char a, char b) {
#ifdef ORB_TAG_SCAN_SSE2
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)));
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if (*p == a || *p == b) return p;
    return end;
}

// The first character in [P, End) equal to A, or End.
inline const char* FindChar(const char* p, const char* end, char a) { return FindEither(p, end, a, a); }

// The first "<" or NUL in [P, End), or End: where character data ends.
inline const char* FindTextEnd(const char* p, const char* end) { return FindEither(p, end, '<', '\0'); }

// FindTextEnd, and whether an "&" comes before the end found.
inline const char* FindTextEnd(const char* p, const char* end, bool& hasAmpersand) {
    hasAmpersand = false;
#ifdef ORB_TAG_SCAN_SSE2
    const __m128i lt = _mm_set1_epi8('<');
    const __m128i nul = _mm_setzero_si128();
    const __m128i amp = _mm_set1_epi8('&');
    while (end - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned stops = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lt), _mm_cmpeq_epi8(chunk, nul))));
        const unsigned amps = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, amp)));
        if (stops != 0) {
            const unsigned at = static_cast<unsigned>(__builtin_ctz(stops));
            if (amps & ((1u << at) - 1)) hasAmpersand = true;
            return p + at;
        }
        if (amps != 0) hasAmpersand = true;
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        if (*p == '<' || *p == '\0') return p;
        if (*p == '&') hasAmpersand = true;
    }
    return end;
}

// The first ">" or NUL in [P, End), or End: where a tag ends.
inline const char* FindTagEnd(const char* p, const char* end) { return FindEither(p, end, '>', '\0'); }

}  // namespace taglib
