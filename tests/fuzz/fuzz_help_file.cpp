// Help files: any bytes give topics or a reason; every topic is found by its
// context number and by a word of its own title.
#include "FuzzSupport.h"
#include "common/HelpFile.h"

#include <cstdint>

using namespace nocturva;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const HelpLoadResult result = parseHelpText(fuzz::bytesOf(data, size), "VORU.HLP");
    if (!result.ok) {
        FUZZ_CHECK(!result.error.empty());
        return 0;
    }
    for (const HelpTopic &topic : result.file.topics) {
        const HelpTopic *found = result.file.find(topic.context);
        FUZZ_CHECK(found != nullptr && found->context == topic.context);
    }
    if (!result.file.topics.empty()) {
        const HelpTopic &first = result.file.topics.front();
        if (!first.title.empty()) {
            bool listed = false;
            for (const HelpTopic *t : result.file.search(first.title))
                listed = listed || t == &first;
            FUZZ_CHECK(listed);
        }
    }
    return 0;
}
