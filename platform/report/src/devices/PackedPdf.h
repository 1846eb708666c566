#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

namespace zorva::report {

// Copies a drawn PDF to `out` with its small objects (page dictionaries, resources,
// lengths) packed into compressed object streams and a compressed cross-reference stream
// (PDF 1.5): on a long report they take a fifth of the file otherwise. Page contents, fonts
// and pictures are copied as they are, so the text and the layout do not change. The file's
// identifier comes from its contents: the same pages give the same bytes. Throws
// DeviceError for a PDF it cannot read or an output it cannot write.
void writePackedPdf(const QByteArray& drawn, QIODevice& out, const QString& fileName);

}  // namespace zorva::report
