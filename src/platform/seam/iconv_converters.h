#pragma once
// The text converters: one iconv converter per direction and per thread,
// taken on first use and kept until the thread ends, so no conversion pays
// for opening one and no two threads share one. A thread's converters are
// then given back for later threads, never closed.
#include <iconv.h>

enum class eConversion { Cp932ToUtf8, Utf8ToCp932, Cp932ToUtf32 };

// A converter for one use on the calling thread (keep it on the stack),
// reset to its initial state: the thread's own; or, should the thread's
// converters be given back already (destructors at the thread's end), an
// idle one lent for this use alone.
class cConverter {
public:
    explicit cConverter(eConversion conversion);
    ~cConverter();
    cConverter(const cConverter&) = delete;
    cConverter& operator=(const cConverter&) = delete;
    // Null when iconv lacks the pair.
    iconv_t Get() const { return m_cd; }

private:
    eConversion m_Conversion;
    iconv_t m_cd = nullptr;
    bool m_bBorrowed = false;
};
