// Random terminal input through the key decoder: the whole input as one burst,
// and the same bytes fed one read at a time with pauses (no byte within the
// wait) at places the input's first byte chooses, as a slow link delivers them.
// Every read must take at least one byte or report no key, so decoding ends.
#include "FuzzSupport.h"
#include "platform/screen/KeyDecoder.h"
#include <vector>

namespace {

struct PausingSource {
    const uint8_t* Data;
    size_t Size;
    size_t At;
    unsigned Every;  // a pause before every Every-th byte (0: none)
    bool PausedHere; // the pause before At has been given
    long Reads;
};

int PausingNext(void* context, int) {
    auto* s = static_cast<PausingSource*>(context);
    s->Reads++;
    if (s->At >= s->Size) return -1;
    if (s->Every != 0 && s->At % s->Every == 0 && !s->PausedHere) {
        s->PausedHere = true;
        return -1;
    }
    s->PausedHere = false;
    return s->Data[s->At++];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<DosKey> keys(size + 1);
    int count = DecodeKeyString(bytes, keys.data(), static_cast<int>(keys.size()));
    FUZZ_CHECK(count >= 0 && static_cast<size_t>(count) <= size, "no more keys than bytes");
    DosKey few[2];
    FUZZ_CHECK(DecodeKeyString(bytes, few, 2) == std::min(count, 2), "key limit kept");
    for (int i = 0; i < std::min(count, 2); i++)
        FUZZ_CHECK(few[i] == keys[i], "same keys with a smaller table");

    PausingSource s{data, size, 0, size > 0 ? data[0] % 8u : 0u, false, 0};
    KeyByteSource source{PausingNext, &s};
    KeyDecoder decoder{};
    long results = 0;
    for (;;) {
        DosKey key;
        KeyDecodeResult r = DecodeKey(decoder, source, 0, key);
        FUZZ_CHECK(decoder.AheadCount >= 0 && decoder.AheadCount <= 4, "bytes ahead within 4");
        FUZZ_CHECK(++results <= static_cast<long>(4 * size + 8), "decoding ends");
        if (r == KeyNoKey && s.At >= s.Size && decoder.AheadCount == 0) break;
    }
    FUZZ_CHECK(s.Reads <= static_cast<long>(8 * size + 16), "bytes read a bounded number of times");
    return 0;
}
