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

// The integer of an element's bytes (least significant first).
Node* elementValue(const std::vector<uint8_t>& bytes, bool isSigned) {
  size_t size = bytes.size();
  if (size <= 4) {
    int64_t value = 0;
    for (size_t i = size; i-- > 0;) value = (value << 8) | bytes[i];
    if (isSigned && (bytes.back() & 0x80)) value -= int64_t(1) << (8 * size);
    return makeInteger(value);
  }
  // An odd last byte is extended with copies of the sign bit into a whole digit.
  uint16_t pad = isSigned && (bytes.back() & 0x80) ? 0xFF : 0;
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
  std::vector<uint8_t> bytes(size_t(elementBytes(stream)));
  for (uint8_t& byte : bytes) {
    int c = streamGetChar(stream);
    if (c == -1) {
      if (eofErrorP != NIL) signalError("end of file on read");
      return eofValue;
    }
    byte = uint8_t(c);
  }
  return elementValue(bytes, isSignedStream(stream));
}

static Node* primWriteByte() {
  Node* integer = peekArg();
  if (!isIntegerNumber(integer)) badArgument(integer);
  nextArg();
  Node* stream = nextBinaryStreamArg();
  noMoreArgs();
  BigInt value = integerValue(integer);
  if (value.negative && !isSignedStream(stream))
    signalError("Can't do unsigned write-byte of", integer);
  size_t size = size_t(elementBytes(stream));
  // The low bytes of the two's complement; missing ones are sign padding.
  Digits digits = twosComplement(value, (size + 1) / 2);
  for (size_t i = 0; i < size; i++) streamPutChar(stream, (digits[i / 2] >> (8 * (i % 2))) & 0xFF);
  return integer;
}

const PrimitiveRow primitiveRows[] = {
    {268, "READ-BYTE", KIND_SUBR, primReadByte},
    {269, "WRITE-BYTE", KIND_SUBR, primWriteByte},
};
const PrimitiveRegistration primitiveRegistration(primitiveRows);

}  // namespace koral
