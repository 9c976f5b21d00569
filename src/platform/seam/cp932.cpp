#include "platform/system/cp932.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/seam/iconv_converters.h"

namespace {

// The encodings of each conversion: to, from.
constexpr const char* CONVERSION_NAMES[][2] = {
    {"UTF-8", "CP932"},      // Cp932ToUtf8
    {"CP932", "UTF-8"},      // Utf8ToCp932
    {"UTF-32LE", "CP932"},   // Cp932ToUtf32
};
constexpr size_t CONVERSION_COUNT = sizeof CONVERSION_NAMES / sizeof CONVERSION_NAMES[0];

// Converters no thread holds, handed to the next thread that wants one. No
// converter is ever closed: closing the last one of a kind lets the C library
// unload its module, which may then happen at a thread's exit while other
// threads use the dynamic loader. Never destroyed, so threads that end after
// the static destructors can still give theirs back.
class cIdleConverters {
public:
    // An idle converter, or a new one; null when iconv lacks the pair.
    iconv_t Take(eConversion conversion) {
        const auto i = static_cast<size_t>(conversion);
        {
            const std::lock_guard<std::mutex> lock(m_Mutex);
            if (!m_Idle[i].empty()) {
                iconv_t cd = m_Idle[i].back();
                m_Idle[i].pop_back();
                return cd;
            }
        }
        iconv_t cd = iconv_open(CONVERSION_NAMES[i][0], CONVERSION_NAMES[i][1]);
        return cd == reinterpret_cast<iconv_t>(-1) ? nullptr : cd;
    }
    void Give(eConversion conversion, iconv_t cd) {
        const std::lock_guard<std::mutex> lock(m_Mutex);
        m_Idle[static_cast<size_t>(conversion)].push_back(cd);
    }

private:
    std::mutex m_Mutex;
    std::array<std::vector<iconv_t>, CONVERSION_COUNT> m_Idle;
};
cIdleConverters& IdleConverters() {
    static auto* idle = new cIdleConverters;
    return *idle;
}

// Set when the thread's converters are given back; trivially destructible, so
// it can still be read by destructors that run after them.
thread_local bool t_bConvertersGone = false;

struct cThreadConverters {
    std::array<iconv_t, CONVERSION_COUNT> cd{};
    ~cThreadConverters() {
        t_bConvertersGone = true;
        for (size_t i = 0; i < CONVERSION_COUNT; ++i)
            if (cd[i]) IdleConverters().Give(static_cast<eConversion>(i), cd[i]);
    }
};
thread_local cThreadConverters t_Converters;

size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// Converts with the thread's converter; an invalid input sequence is
// replaced and skipped (skip bytes of input), so the result is always produced.
std::string Convert(eConversion conversion, const std::string& in, const char* replacement, size_t skip) {
    const cConverter converter(conversion);
    iconv_t cd = converter.Get();
    if (!cd) return in;
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[1024];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL: replace the bad sequence and go on.
            out += replacement;
            size_t n = skip ? skip : Utf8SequenceLength(static_cast<unsigned char>(*src));
            n = std::min(n, srcLeft);
            src += n;
            srcLeft -= n;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return out;
}

}  // namespace

cConverter::cConverter(eConversion conversion) : m_Conversion(conversion) {
    if (t_bConvertersGone) {
        m_cd = IdleConverters().Take(conversion);
        m_bBorrowed = true;
    } else {
        iconv_t& cd = t_Converters.cd[static_cast<size_t>(conversion)];
        if (!cd) cd = IdleConverters().Take(conversion);
        m_cd = cd;
    }
    if (m_cd) iconv(m_cd, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
}

cConverter::~cConverter() {
    if (m_bBorrowed && m_cd) IdleConverters().Give(m_Conversion, m_cd);
}

std::string Cp932ToUtf8(const std::string& text) {
    return Convert(eConversion::Cp932ToUtf8, text, "\xEF\xBF\xBD", 1);
}

std::string Utf8ToCp932(const std::string& text) {
    // A UTF-8 sequence with no CP932 form becomes one "?".
    return Convert(eConversion::Utf8ToCp932, text, "?", 0);
}
