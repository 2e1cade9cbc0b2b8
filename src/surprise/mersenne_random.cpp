/*
 * Produces a repeatable number stream from a key. The constructor expands the key into a full
 * engine state, and every other method draws on next_u32(), so all of them advance one shared
 * sequence. The same key with the same order of calls gives the same values; one extra or missing
 * call shifts everything after it.
 */
#include "surprise/mersenne_random.h"

#include <array>
#include <vector>

namespace {

// A seed sequence whose generate() yields the state that the reference
// init_by_array leaves behind. std::mt19937::seed takes those words as its
// state unchanged, and then twists before the first output, just as the
// reference generator does.
class InitByArraySeed {
public:
    using result_type = std::uint32_t;

    explicit InitByArraySeed(std::initializer_list<std::uint32_t> key) : _key(key) {}

    // Fills the state from a fixed start, mixes the key in, then mixes once more without it. The
    // key needs at least one word, since the first pass reads _key[0].
    template <typename It>
    void generate(It begin, It end) const
    {
        constexpr int n = std::mt19937::state_size;
        std::array<std::uint32_t, n> mt{};

        mt[0] = 19650218u;
        for (int i = 1; i < n; ++i)
            mt[i] = 1812433253u * (mt[i - 1] ^ (mt[i - 1] >> 30)) + std::uint32_t(i);

        const int key_length = int(_key.size());
        int i = 1;
        int j = 0;
        // Runs for the longer of state and key, so every state word is mixed and every key word
        // used; a short key is repeated.
        for (int k = n > key_length ? n : key_length; k > 0; --k) {
            mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1664525u)) + _key[j]
                    + std::uint32_t(j);
            ++i;
            ++j;
            if (i >= n) {
                // Index 0 is never mixed itself; it takes over the last word so that the chain
                // through mt[i - 1] continues after the wrap.
                mt[0] = mt[n - 1];
                i = 1;
            }
            if (j >= key_length)
                j = 0;
        }
        for (int k = n - 1; k > 0; --k) {
            mt[i] = (mt[i] ^ ((mt[i - 1] ^ (mt[i - 1] >> 30)) * 1566083941u)) - std::uint32_t(i);
            ++i;
            if (i >= n) {
                mt[0] = mt[n - 1];
                i = 1;
            }
        }
        // A nonzero first word rules out an all-zero state, from which the generator would yield
        // only zeros.
        mt[0] = 0x80000000u;

        for (int w = 0; begin != end && w < n; ++begin, ++w)
            *begin = mt[w];
    }

private:
    std::vector<std::uint32_t> _key;
};

} // namespace

MersenneRandom::MersenneRandom(std::initializer_list<std::uint32_t> key)
{
    InitByArraySeed seed(key);
    _engine.seed(seed);
}

std::uint32_t MersenneRandom::next_u32()
{
    return std::uint32_t(_engine());
}

double MersenneRandom::random()
{
    // 27 high bits and 26 low bits: a is shifted up by 2^26 and the sum divided by 2^53, so the
    // result stays below 1.
    const std::uint32_t a = next_u32() >> 5;
    const std::uint32_t b = next_u32() >> 6;
    return (double(a) * 67108864.0 + double(b)) / 9007199254740992.0;
}

double MersenneRandom::uniform(double a, double b)
{
    return a + (b - a) * random();
}

// For n = 7 the bit length is 3, so each try gives 0 to 7 and only 7 is rejected. Redrawing keeps
// the values equally likely, where a remainder would favour some.
int MersenneRandom::below(int n)
{
    int bits = 0;
    for (unsigned v = unsigned(n); v != 0; v >>= 1)
        ++bits;
    // With zero bits the shift below would be by 32, which is undefined for a 32-bit value.
    if (bits == 0)
        return 0;
    std::uint32_t r = next_u32() >> (32 - bits);
    while (r >= std::uint32_t(n))
        r = next_u32() >> (32 - bits);
    return int(r);
}
