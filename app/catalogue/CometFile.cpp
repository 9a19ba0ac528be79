#include "catalogue/CometFile.h"

#include "catalogue/OpenedFile.h"
#include "common/FileReplace.h"

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace nocturva {

bool writeCometFile(const std::filesystem::path &file, std::span<const CometEntry> comets)
{
    std::string bytes;
    bytes.reserve(comets.size() * sizeof(CometRecord));
    for (const CometEntry &entry : comets)
        bytes.append(reinterpret_cast<const char *>(&entry.record), sizeof(CometRecord));
    return replaceFileContents(file, bytes);
}

std::vector<CometRecord> readCometFile(const std::filesystem::path &file)
{
    std::vector<CometRecord> records;
    // Regular files only: a pipe would block, a device read for ever.
    File f = openForReading(file);
    if (!f)
        return records;
    CometRecord record;
    while (std::fread(&record, sizeof record, 1, f.get()) == 1)
        records.push_back(record);
    return records;
}

CometRecord newCometRecord()
{
    CometRecord record{};
    setFieldText(record.name1, utf8ToCp932("新しい彗星"));
    setFieldText(record.ecc, "1.0");
    record.visible = 1;
    return record;
}

}  // namespace nocturva
