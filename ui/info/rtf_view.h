#pragma once

#include "info/rtf_reader.h"

class QTextDocument;

namespace vk {

// Replaces the document's contents with the paragraphs and styled runs of a
// page read by the RTF reader; sizes follow the drawing factor.
void fillDocument(QTextDocument& document, const RtfDocument& page);

} // namespace vk
