#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A trace reply taken apart the way the program reads it.
struct BlockReply {
    std::string header;        // everything before the "#"
    char lengthDigitCount = 0; // the digit after "#"
    std::string lengthDigits;
    std::string data; // the announced bytes (all that came, for "#0" or a short block)
    std::string tail; // what came after them
};

BlockReply ParseBlockReply(const std::string& bytes);
// The whole announced block came, and the line end after it.
bool IsCompleteBlockReply(const std::string& bytes, std::string_view lineEnd);

// The numeric text after the num-th title of the header and the first blank
// after it: the longest run of + - . digits E e. Empty when missing.
std::string HeaderField(const std::string& header, std::string_view title, int num);
double HeaderNumber(const std::string& header, std::string_view title, int num);

// A number as the instrument writes it ("." whatever the locale), read from
// the start of the text; NaN when none starts there. `used` gets its length.
double WireNumber(std::string_view text, std::size_t* used = nullptr);

// The samples of a block: one byte each (OX), or three big-endian bytes of
// which the low 20 bits count (MTX).
std::vector<std::int32_t> Samples(const std::string& data, bool mtx);
