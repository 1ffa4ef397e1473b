/*
 * Opens one CFileReader per task file record. Readers that open are kept in input order, and each
 * failure is recorded with its path and refusal text.
 */
#include "TaskReaders.h"

std::vector<std::unique_ptr<CFileReader>> OpenTaskReaders(const std::vector<CFileReader::TaskFileRecord>& files,
                                                          std::vector<TaskReaderRefusal>* refused)
{
    std::vector<std::unique_ptr<CFileReader>> opened;
    for (const auto& file : files) {
        auto reader = std::make_unique<CFileReader>();
        // Any record that fails is appended to `refused`, which must then be non-null.
        if (reader->OpenFromTaskFile(file) == 1)
            opened.push_back(std::move(reader));
        else
            refused->push_back({file.FilePath, reader->RefusalText()});
    }
    return opened;
}
