/*
 * Number rendering. A float is m * 2^k with m below 2^24, so the first eight
 * significant decimal digits of its exact value, truncated, come from one
 * scaled 128-bit (at most 192-bit) integer product: floor(m * 2^k * 10^p) for
 * the p that leaves eight digits. Those eight digits are all the rounding rule
 * needs: at most seven are kept, and the first dropped one decides, 5 or more
 * rounding up. No step depends on the library's own (half-even) rounding.
 *
 * The fields of a report are nearly all F fields of 1 to 5 decimals holding
 * small numbers, and they take a shorter way: when |value| < 10^(7 - d) the
 * last kept digit is the d-th decimal, within the seven significant digits, so
 * the digits shown are those of N = floor(|value| * 10^d + 1/2), the exact
 * value rounded half-up at the last decimal. With |value| = m * 2^-k, m below
 * 2^24 and k >= 4, m * 10^d is below 2^41 and N = (m * 10^d + 2^(k-1)) >> k:
 * one 64-bit product and a shift, exact. The tests hold it to the general
 * path on every tie and on whole ranges of floats.
 */
#include "console/number_rendering.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "console/decimal_digits.h"

namespace console {

namespace {

using u128 = unsigned __int128;

constexpr int SIGNIFICANT_DIGITS = 7;  // a float carries no more
constexpr int DIGITS_TAKEN = 8;        // the kept ones and the first dropped one
constexpr int MAX_POWER_OF_FIVE = 56;  // enough for the smallest subnormal
constexpr int TEXT_CAPACITY = 160;     // longest F text: 39 integer digits, point, 80 decimals

constexpr std::array<u128, MAX_POWER_OF_FIVE + 1> POWERS_OF_FIVE = [] {
    std::array<u128, MAX_POWER_OF_FIVE + 1> powers{};
    powers[0] = 1;
    for (int i = 1; i <= MAX_POWER_OF_FIVE; ++i) powers[i] = powers[i - 1] * 5;
    return powers;
}();

constexpr std::array<u128, 40> POWERS_OF_TEN = [] {
    std::array<u128, 40> powers{};
    powers[0] = 1;
    for (int i = 1; i < 40; ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}();

// The magnitude 0.d1 d2 ... d8 (truncated) times 10^exponent; zero is all zeros with exponent 0.
struct Decimal {
    std::array<char, DIGITS_TAKEN> digit{};  // values 0 to 9
    int exponent = 0;
};

// floor((m * 5^p) / 2^shift), where the product may need up to 152 bits.
std::uint64_t shiftedProduct(std::uint64_t m, int p, int shift) {
    u128 power = POWERS_OF_FIVE[p];
    u128 low = static_cast<u128>(m) * static_cast<std::uint64_t>(power);
    u128 high = static_cast<u128>(m) * static_cast<std::uint64_t>(power >> 64);
    // product = high * 2^64 + low
    if (shift >= 64) {
        u128 upper = high + (low >> 64);
        return shift - 64 >= 128 ? 0 : static_cast<std::uint64_t>(upper >> (shift - 64));
    }
    // Here the quotient is small (under 10^9), so high * 2^(64 - shift) cannot overflow.
    return static_cast<std::uint64_t>((high << (64 - shift)) + (low >> shift));
}

// floor(m * 2^k * 10^p), exactly.
std::uint64_t scaledValue(std::uint64_t m, int k, int p) {
    if (p < 0) return static_cast<std::uint64_t>((static_cast<u128>(m) << k) / POWERS_OF_TEN[-p]);
    int shift = k + p;  // m * 10^p * 2^k = m * 5^p * 2^(k + p)
    if (shift >= 0) return static_cast<std::uint64_t>((static_cast<u128>(m) * POWERS_OF_FIVE[p]) << shift);
    return shiftedProduct(m, p, -shift);
}

// The exact decimal digits of a finite float's magnitude.
Decimal exactDigits(float value) {
    Decimal decimal;
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    std::uint32_t biased = (bits >> 23) & 0xFF;
    std::uint64_t m = bits & 0x7FFFFF;
    if (biased == 0 && m == 0) return decimal;
    int k = -149;
    if (biased != 0) {
        m |= 0x800000;
        k = static_cast<int>(biased) - 150;
    }
    int log2Floor = std::bit_width(m) - 1 + k;
    int exponent = ((log2Floor * 1233) >> 12) + 1;  // floor(log10) + 1, or one off
    std::uint64_t scaled = scaledValue(m, k, DIGITS_TAKEN - exponent);
    while (scaled >= 100000000u || scaled < 10000000u) {
        exponent += scaled >= 100000000u ? 1 : -1;
        scaled = scaledValue(m, k, DIGITS_TAKEN - exponent);
    }
    decimal.exponent = exponent;
    for (int i = DIGITS_TAKEN - 1; i >= 0; --i) {
        decimal.digit[i] = static_cast<char>(scaled % 10);
        scaled /= 10;
    }
    return decimal;
}

// Keeps `wanted` significant digits (0 or more), but never more than the 7 a float carries,
// rounding on the first dropped digit: 5 or more rounds up, carrying through nines; a carry out
// of the first digit gives 1 0 0 ... and raises the exponent. Returns false when every kept
// digit is zero.
bool roundDigits(Decimal& decimal, int wanted) {
    int kept = wanted < SIGNIFICANT_DIGITS ? wanted : SIGNIFICANT_DIGITS;
    bool roundUp = decimal.digit[kept] >= 5;
    for (int i = kept; i < DIGITS_TAKEN; ++i) decimal.digit[i] = 0;
    int position = kept - 1;
    while (roundUp && position >= 0) {
        roundUp = ++decimal.digit[position] == 10;
        if (roundUp) decimal.digit[position] = 0;
        --position;
    }
    if (roundUp) {
        decimal.digit[0] = 1;
        ++decimal.exponent;
    }
    for (char d : decimal.digit)
        if (d != 0) return true;
    return false;
}

// A negative value shows its sign only when a digit it shows is not zero: -0.00001 in F8.4 is
// .0000, not -.0000. Returns the number of characters written (0 or 1).
int writeSign(char* text, float value, bool showsANonZeroDigit) {
    if (!std::signbit(value) || !showsANonZeroDigit) return 0;
    *text = '-';
    return 1;
}

char digitAt(const Decimal& decimal, int index) {
    return static_cast<char>('0' + (index < DIGITS_TAKEN ? decimal.digit[index] : 0));
}

void fillWithAsterisks(char* field, int width) { std::memset(field, '*', width); }

constexpr int MOST_SHORT_DECIMALS = 5;
constexpr std::array<std::uint64_t, MOST_SHORT_DECIMALS + 1> DECIMAL_SCALE = {1, 10, 100, 1000, 10000, 100000};
// 10^(7 - d): below it the d-th decimal is within the seven significant digits.
constexpr std::array<float, MOST_SHORT_DECIMALS + 1> SHORT_LIMIT = {0.0f, 1e6f, 1e5f, 1e4f, 1e3f, 1e2f};

bool takesTheShortWay(int decimals, float value) {
    return decimals >= 1 && decimals <= MOST_SHORT_DECIMALS && std::fabs(value) < SHORT_LIMIT[decimals];
}

// Right-justifies text in the field, or fills it with asterisks when it does not fit.
void placeInField(char* field, int width, const char* text, int length) {
    if (length > width) return fillWithAsterisks(field, width);
    std::memset(field, ' ', width - length);
    std::memcpy(field + width - length, text, length);
}

// The short way (see the top of the file); the caller has checked takesTheShortWay.
void renderFixedShort(char* field, int width, int decimals, float value) {
    std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    std::uint32_t biased = (bits >> 23) & 0xFF;
    std::uint64_t m = bits & 0x7FFFFF;
    int shift = 149;  // |value| = m * 2^-shift
    if (biased != 0) {
        m |= 0x800000;
        shift = 150 - static_cast<int>(biased);
    }
    constexpr int WIDEST_SHIFT = 62;  // beyond it N is 0: m * 10^d is below 2^41
    std::uint64_t n =
        shift > WIDEST_SHIFT ? 0 : (m * DECIMAL_SCALE[decimals] + (std::uint64_t(1) << (shift - 1))) >> shift;
    const std::uint64_t whole = n / DECIMAL_SCALE[decimals];
    std::uint64_t fraction = n % DECIMAL_SCALE[decimals];
    char text[32];  // at most 8 digits, the point and the sign; room for any 64-bit N
    int length = 0;
    if (std::signbit(value) && n != 0) text[length++] = '-';  // no sign on what rounds to zero
    if (whole != 0) length += writeDecimalDigits(text + length, whole);  // nothing before the point below one
    text[length++] = '.';
    for (int i = decimals - 1; i >= 0; --i, fraction /= 10) text[length + i] = static_cast<char>('0' + fraction % 10);
    placeInField(field, width, text, length + decimals);
}

}  // namespace

void renderInteger(char* field, int width, std::int32_t value) {
    char text[12];
    int length = 0;
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    if (value < 0) text[length++] = '-';
    length += writeDecimalDigits(text + length, static_cast<std::uint64_t>(magnitude));
    placeInField(field, width, text, length);
}

void renderFixed(char* field, int width, int decimals, float value) {
    if (takesTheShortWay(decimals, value)) return renderFixedShort(field, width, decimals, value);
    renderFixedByDigits(field, width, decimals, value);
}

void renderFixedByDigits(char* field, int width, int decimals, float value) {
    if (!std::isfinite(value)) return fillWithAsterisks(field, width);
    char text[TEXT_CAPACITY];
    int length = 0;
    Decimal decimal = exactDigits(value);
    int e = decimal.exponent;
    if (e < -decimals) {  // nothing reaches the last decimal place: a point and zeros
        text[0] = '.';
        std::memset(text + 1, '0', static_cast<std::size_t>(decimals));
        return placeInField(field, width, text, decimals + 1);
    }
    bool nonZero = roundDigits(decimal, e + decimals);
    e = decimal.exponent;
    length += writeSign(text + length, value, nonZero);
    if (e > 0)
        for (int i = 0; i < e; ++i) text[length++] = digitAt(decimal, i);
    else if (decimals == 0)
        text[length++] = '0';  // neither integer digits nor decimals: a single zero
    text[length++] = '.';
    for (int i = 0; i < decimals; ++i) {
        int index = e + i;  // decimal place i+1 holds significant digit e + i (from 0)
        text[length++] = index < 0 ? '0' : digitAt(decimal, index);
    }
    placeInField(field, width, text, length);
}

void renderExponent(char* field, int width, int decimals, float value) {
    if (!std::isfinite(value)) return fillWithAsterisks(field, width);
    Decimal decimal = exactDigits(value);
    bool nonZero = roundDigits(decimal, decimals);
    char text[TEXT_CAPACITY];
    int length = writeSign(text, value, nonZero);
    text[length++] = '.';
    for (int i = 0; i < decimals; ++i) text[length++] = digitAt(decimal, i);
    int e = nonZero ? decimal.exponent : 0;
    text[length++] = 'E';
    text[length++] = e < 0 ? '-' : '+';
    int magnitude = e < 0 ? -e : e;
    text[length++] = static_cast<char>('0' + magnitude / 10);
    text[length++] = static_cast<char>('0' + magnitude % 10);
    placeInField(field, width, text, length);
}

}  // namespace console
