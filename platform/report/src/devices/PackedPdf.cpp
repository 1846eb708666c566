#include "PackedPdf.h"

#include "WriteError.h"
#include "report/DeviceError.h"

#include <QIODevice>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace zorva::report {
namespace {

// The end of qpdf's output chain: the device the PDF goes to.
class DevicePipeline final : public Pipeline {
public:
    DevicePipeline(QIODevice& out, const QString& fileName)
        : Pipeline("device", nullptr), m_out(out), m_fileName(fileName)
    {}

    void write(unsigned char const* data, size_t length) override
    {
        const auto size = static_cast<qint64>(length);
        if (m_out.write(reinterpret_cast<const char*>(data), size) != size)
            throw DeviceError(writeError(m_fileName, m_out.errorString()));
    }
    void finish() override {}

private:
    QIODevice& m_out;
    const QString& m_fileName;
};

}  // namespace

void writePackedPdf(const QByteArray& drawn, QIODevice& out, const QString& fileName)
{
    DevicePipeline device(out, fileName);
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile(fileName.toLocal8Bit().constData(), drawn.constData(), static_cast<size_t>(drawn.size()));
        QPDFWriter writer(pdf);
        writer.setOutputPipeline(&device);
        writer.setObjectStreamMode(qpdf_o_generate);
        // Streams as drawn: already compressed, decoding them again would only cost time.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setDeterministicID(true);
        writer.write();
    } catch (const DeviceError&) {
        throw;
    } catch (const std::exception& error) {
        throw DeviceError(writeError(fileName, QString::fromLocal8Bit(error.what())));
    }
}

}  // namespace zorva::report
