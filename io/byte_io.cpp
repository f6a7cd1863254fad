// READ-BYTE and WRITE-BYTE: binary elements of any whole number of bytes,
// signed (two's complement) or unsigned, least significant byte first.
#include <vector>

#include "eval/args.h"
#include "eval/primitives.h"
#include "io/streams.h"
#include "types/bignum.h"
#include "types/numbers.h"

namespace koral {

namespace {

Node* nextBinaryStreamArg() {
  Node* stream = nextArgOfType(FILE_STREAM);
  if (!(stream->streamFlags & SF_BINARY)) signalError("not a binary file");
  return stream;
}

bool isSignedStream(Node* stream) { return !(stream->streamFlags & SF_UNSIGNED); }

constexpr size_t SMALL_ELEMENT = 4;  // bytes that always make a FIXNUM or small BIGNUM

// Reads the bytes of one element; false at end of input before its last byte.
bool readElement(Node* stream, uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; i++) {
    int c = streamGetChar(stream);
    if (c == -1) return false;
    bytes[i] = uint8_t(c);
  }
  return true;
}

// The integer of an element's bytes (least significant first).
Node* elementValue(const uint8_t* bytes, size_t size, bool isSigned) {
  if (size <= SMALL_ELEMENT) {
    int64_t value = 0;
    for (size_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
    if (isSigned && (bytes[size - 1] & 0x80)) value -= int64_t(1) << (8 * size);
    return makeInteger(value);
  }
  // An odd last byte is extended with copies of the sign bit into a whole digit.
  uint16_t pad = isSigned && (bytes[size - 1] & 0x80) ? 0xFF : 0;
  Digits digits((size + 1) / 2);
  for (size_t i = 0; i < digits.size(); i++)
    digits[i] = uint16_t(bytes[2 * i] | (2 * i + 1 < size ? bytes[2 * i + 1] : pad) << 8);
  if (!isSigned) digits.push_back(0);  // a top digit that makes the value non-negative
  return makeInteger(fromTwosComplement(std::move(digits)));
}

}  // namespace

static Node* primReadByte() {
  Node* stream = nextBinaryStreamArg();
  Node* eofErrorP = optionalArg(symT);
  Node* eofValue = optionalArg(NIL);
  noMoreArgs();
  size_t size = size_t(elementBytes(stream));
  uint8_t small[SMALL_ELEMENT];
  std::vector<uint8_t> large(size > SMALL_ELEMENT ? size : 0);
  uint8_t* bytes = size > SMALL_ELEMENT ? large.data() : small;
  if (!readElement(stream, bytes, size)) {
    if (eofErrorP != NIL) signalError("end of file on read");
    return eofValue;
  }
  return elementValue(bytes, size, isSignedStream(stream));
}

static Node* primWriteByte() {
  Node* integer = peekArg();
  if (!isIntegerNumber(integer)) badArgument(integer);
  nextArg();
  Node* stream = nextBinaryStreamArg();
  noMoreArgs();
  BigInt big;  // the value of a BIGNUM
  if (!fixnump(integer)) big = integerValue(integer);
  bool negative = fixnump(integer) ? integer->fixnum < 0 : big.negative;
  if (negative && !isSignedStream(stream)) signalError("Can't do unsigned write-byte of", integer);
  size_t size = size_t(elementBytes(stream));
  // The low bytes of the two's complement; missing ones are sign padding.
  if (fixnump(integer)) {
    int64_t value = integer->fixnum;
    for (size_t i = 0; i < size; i++)
      streamPutChar(stream, int(i < 8 ? (value >> (8 * i)) & 0xFF : negative ? 0xFF : 0));
    return integer;
  }
  Digits digits = twosComplement(big, (size + 1) / 2);
  for (size_t i = 0; i < size; i++) streamPutChar(stream, (digits[i / 2] >> (8 * (i % 2))) & 0xFF);
  return integer;
}

const PrimitiveRow primitiveRows[] = {
    {268, "READ-BYTE", KIND_SUBR, primReadByte},
    {269, "WRITE-BYTE", KIND_SUBR, primWriteByte},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
