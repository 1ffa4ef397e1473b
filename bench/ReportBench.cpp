// Reports of the size an office prints: an image-and-text report of 100
// defect pictures (512 x 500 grey JPEGs, as the program writes them) and a
// review report of 2,000 rows, each laid out and written as a PDF. The image
// report is measured against decoding its 100 pictures once, the floor of any
// report that shows them.

#include "VCReportExport.h"

#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace
{
constexpr int PictureCount = 100;
constexpr int ReviewRows = 2000;

// The pictures, written once for all benchmarks of the run.
class Pictures
{
public:
    static const Pictures& get()
    {
        static const Pictures pictures;
        return pictures;
    }
    const QStringList& paths() const { return paths_; }
    QString pdfPath(const QString& name) const { return dir_.filePath(name); }

private:
    Pictures()
    {
        QRandomGenerator random(7);
        for (int i = 0; i < PictureCount; ++i) {
            // Rail-like content: smooth bands with grain, so the JPEGs are of
            // a realistic size rather than flat.
            QImage image(512, 500, QImage::Format_Grayscale8);
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    image.scanLine(y)[x] = uchar(std::clamp(int(80 + 60 * ((x / 64 + i) % 3) + random.bounded(24)), 0, 255));
            const QString path = dir_.filePath(QStringLiteral("TRACK%1.jpg").arg(i));
            if (!image.save(path, "JPG", 100))
                throw std::runtime_error("picture");
            paths_ << path;
        }
    }
    QTemporaryDir dir_;
    QStringList paths_;
};

QByteArray TemplatePath(const char* name) { return QByteArray(LUMETRA_REPORT_SOURCE_DIR "/") + name; }

void SetFields(MLQ::VCReportExport& report)
{
    const char* fields[][2] = {{"LineName", "京沪线下行-1"},     {"Mileage", "K120+0～K135+500"},
                               {"Inspector", "张伟"},           {"Review", "李娜"},
                               {"StartRunDate", "2026-11-03 09:41:07"}, {"PrintfNowDate", "2026-12-13 "},
                               {"LineName2", "京沪线 济南西 K120+0～K135+500"}};
    for (const auto& field : fields)
        report.setFieldValue(field[0], field[1], MLQ::CODE_MULTIBYTE);
}

void Write(MLQ::VCReportExport& report, const QString& path)
{
    if (!report.exportPdf(path.toUtf8().constData(), MLQ::CODE_MULTIBYTE))
        throw std::runtime_error(report.lastError().toStdString());
}

void BM_DecodeReportPictures100(benchmark::State& state)
{
    const auto& pictures = Pictures::get();
    for (auto _ : state)
        for (const QString& path : pictures.paths()) {
            QImage image = QImageReader(path).read();
            benchmark::DoNotOptimize(image.constBits());
        }
}
BENCHMARK(BM_DecodeReportPictures100)->Unit(benchmark::kMillisecond);

void BM_ImageReport100Pictures(benchmark::State& state)
{
    const auto& pictures = Pictures::get();
    for (auto _ : state) {
        MLQ::VCReportExport report;
        report.loadReport(TemplatePath("InspectionReport.xml").constData(), MLQ::CODE_MULTIBYTE);
        SetFields(report);
        for (int i = 0; i < PictureCount; ++i) {
            const QByteArray path = pictures.paths()[i].toUtf8();
            const QByteArray text = QStringLiteral("下行 左轨内侧 K%1 + %2 轨面擦伤").arg(120 + i / 10).arg(i * 37 % 1000).toUtf8();
            report.addRecordRow("DB", {path.constData(), text.constData()}, MLQ::CODE_MULTIBYTE);
        }
        Write(report, pictures.pdfPath(QStringLiteral("image.pdf")));
    }
}
BENCHMARK(BM_ImageReport100Pictures)->Unit(benchmark::kMillisecond);

void BM_ReviewReport2000Rows(benchmark::State& state)
{
    const auto& pictures = Pictures::get();
    const char* channels[] = {"左轨外侧", "左轨中间", "左轨内侧", "右轨内侧", "右轨中间", "右轨外侧"};
    const char* types[] = {"轨面擦伤", "扣件缺失", "-", "轨枕裂纹"};
    for (auto _ : state) {
        MLQ::VCReportExport report;
        report.loadReport(TemplatePath("InspectionReview.xml").constData(), MLQ::CODE_MULTIBYTE);
        SetFields(report);
        for (int i = 0; i < ReviewRows; ++i) {
            const QByteArray mileage = QStringLiteral("K%1 + %2").arg(120 + i / 100).arg(i * 7 % 1000).toUtf8();
            report.addRecordRow("DB", {mileage.constData(), channels[i % 6], types[i % 4]}, MLQ::CODE_MULTIBYTE);
        }
        Write(report, pictures.pdfPath(QStringLiteral("review.pdf")));
    }
}
BENCHMARK(BM_ReviewReport2000Rows)->Unit(benchmark::kMillisecond);
} // namespace
