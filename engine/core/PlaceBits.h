#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// One bit per place of a list, 64 places a word, with a second level that marks the words holding any
/// set bit: a walk over a long list with few bits set reads a handful of words.
class PlaceBits final {
public:
    /// Which places a walk takes besides the set ones: all, those also set in `mask`, or those clear in it.
    struct Filter {
        const PlaceBits* mask = nullptr;
        bool inMask = false;
    };

    void Set(std::size_t i) {
        const std::size_t w = i / kBits;
        if (w >= _words.size()) {
            _words.resize(w + 1, 0);
            _summary.resize(w / kBits + 1, 0);
        }
        _words[w] |= Bit(i);
        _summary[w / kBits] |= Bit(w);
    }
    void Clear(std::size_t i) {
        const std::size_t w = i / kBits;
        if (w >= _words.size()) return;
        _words[w] &= ~Bit(i);
        if (_words[w] == 0) _summary[w / kBits] &= ~Bit(w);
    }
    bool Test(std::size_t i) const {
        const std::size_t w = i / kBits;
        return w < _words.size() && (_words[w] & Bit(i)) != 0;
    }
    void Assign(std::size_t i, bool on) {
        if (on)
            Set(i);
        else
            Clear(i);
    }
    /// Keeps the places below `size` only.
    void Trim(std::size_t size) {
        const std::size_t words = (size + kBits - 1) / kBits;
        if (_words.size() > words) _words.resize(words);
        if (size % kBits != 0 && _words.size() == words) _words.back() &= Bit(size) - 1;
        _summary.assign((_words.size() + kBits - 1) / kBits, 0);
        for (std::size_t w = 0; w < _words.size(); ++w)
            if (_words[w] != 0) _summary[w / kBits] |= Bit(w);
    }

    /// The first set place at or after `from` that `filter` takes, or SIZE_MAX.
    std::size_t Next(std::size_t from) const { return Next(from, Filter{}); }
    std::size_t Next(std::size_t from, Filter filter) const {
        std::size_t w = from / kBits;
        if (w >= _words.size()) return SIZE_MAX;
        std::uint64_t bits = _words[w] & Taken(filter, w) & (~std::uint64_t{0} << (from % kBits));
        while (bits == 0) {
            w = NextWord(w + 1);
            if (w == SIZE_MAX) return SIZE_MAX;
            bits = _words[w] & Taken(filter, w);
        }
        return w * kBits + static_cast<std::size_t>(std::countr_zero(bits));
    }

private:
    static constexpr std::size_t kBits = 64;
    static std::uint64_t Bit(std::size_t i) { return std::uint64_t{1} << (i % kBits); }

    static std::uint64_t Taken(Filter f, std::size_t w) {
        if (!f.mask) return ~std::uint64_t{0};
        const std::uint64_t m = w < f.mask->_words.size() ? f.mask->_words[w] : 0;
        return f.inMask ? m : ~m;
    }
    // The first word at or after `w` holding a set bit, or SIZE_MAX.
    std::size_t NextWord(std::size_t w) const {
        std::size_t s = w / kBits;
        if (s >= _summary.size()) return SIZE_MAX;
        std::uint64_t bits = _summary[s] & (~std::uint64_t{0} << (w % kBits));
        while (bits == 0) {
            if (++s >= _summary.size()) return SIZE_MAX;
            bits = _summary[s];
        }
        return s * kBits + static_cast<std::size_t>(std::countr_zero(bits));
    }

    std::vector<std::uint64_t> _words;
    std::vector<std::uint64_t> _summary;  // bit w: _words[w] is not zero
};

}  // namespace engine
