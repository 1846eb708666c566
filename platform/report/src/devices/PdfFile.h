#pragma once

// The PDF device's file writing, shared with the printer device's printing to a file.

#include "report/PdfDevice.h"

#include <cstddef>
#include <functional>

namespace zorva::report {

class SheetSequence;

// The page to write as the `i`-th sheet, or null after the last one.
using NextPage = std::function<const Page*(std::size_t i)>;

// Writes the sheets `next` gives, drawn with the font and picture tables of `tables`, into a
// temporary file that replaces `fileName` once complete.
void writePdfFile(const Document& tables, const QString& fileName, const PdfOptions& options, const NextPage& next);

// Writes the sheets of `sheets`, drawn with the tables of `tables`, telling options.progress
// of every sheet.
void writePdfPages(const Document& tables, SheetSequence& sheets, const QString& fileName, const PdfOptions& options);

}  // namespace zorva::report
