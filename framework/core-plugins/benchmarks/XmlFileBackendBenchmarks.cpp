// One XML configuration element with state.range(0) attributes read as the XML file backend
// reads a file: the time per attribute stays flat as their number grows.
#include <Bramlet/AppConfig/Backends/XmlFileBackend.h>

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

void XmlFileBackendManyAttributes(benchmark::State &state)
{
    QByteArray document = "<Root><a";
    for (int i = 0; i < state.range(0); ++i)
        document += " n" + QByteArray::number(i) + "=\"v\"";
    document += ">value</a></Root>";
    for (auto _ : state) {
        QBuffer input(&document);
        input.open(QIODevice::ReadOnly);
        Bramlet::AppConfig::Attributes::AttributesCreateData out;
        QString refusal;
        const bool read = Bramlet::AppConfig::Backends::XmlFileBackend::collectElements(
            input, QStringLiteral("."), out, refusal);
        if (!read || out.size() != 1)
            state.SkipWithError("the element was not read");
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * document.size());
}
BENCHMARK(XmlFileBackendManyAttributes)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond);

} // namespace
