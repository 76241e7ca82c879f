#pragma once

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace game {

// Numbers as counters and labels show them: plain decimal text (never an exponent), no
// binary rounding noise, and every digit of a whole number.
class NumberText {
public:
    // A whole value with every digit ("123456789", which a float could not hold). Any other
    // value keeps the significant digits a float holds faithfully (FLT_DIG, 6) and drops
    // trailing zeros, so the noise of float arithmetic (1 - 0.8 = 0.19999999) shows as the
    // number meant ("0.2"); digits before the point are never dropped. No "-0".
    static std::string Decimal(double value) {
        if (!std::isfinite(value) || value == std::trunc(value)) return Fixed(Unsigned0(value), 0);
        return Trimmed(Fixed(value, KeptDecimals(value)));
    }

    // Truncated toward zero, every digit, no "-0". The noise goes first, so a value meant
    // as 50 that float arithmetic left at 49.9999993 shows as "50".
    static std::string Whole(double value) {
        if (!(std::abs(value) >= 0.5)) return Fixed(std::isnan(value) ? value : 0.0, 0);
        return Fixed(Unsigned0(std::trunc(Denoised(value))), 0);
    }

private:
    // Digits after the point that keep FLT_DIG significant ones, none for a value with
    // that many before it.
    static int KeptDecimals(double value) {
        const int magnitude = static_cast<int>(std::floor(std::log10(std::abs(value))));
        return magnitude >= FLT_DIG - 1 ? 0 : FLT_DIG - 1 - magnitude;
    }

    // Only for |value| >= 0.5, so that at most FLT_DIG decimals are kept.
    static double Denoised(double value) {
        const int decimals = KeptDecimals(value);
        if (decimals == 0 || !std::isfinite(value)) return value;
        const double scale = std::pow(10.0, decimals);
        return std::round(value * scale) / scale;
    }

    static double Unsigned0(double value) { return value == 0.0 ? 0.0 : value; }

    static std::string Fixed(double value, int decimals) {
        // Enough for the widest whole double (309 digits) and for the decimals a value
        // below 2^53 can ask for (FLT_DIG - 1 past its leading digit, at most 329).
        std::array<char, 400> text{};
        const auto result = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                                          decimals);
        return std::string(text.data(), result.ptr);
    }

    // Drops the zeros the rounding left at the end of the fraction.
    static std::string Trimmed(std::string text) {
        if (text.find('.') == std::string::npos) return text;
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }
};

}  // namespace game
