// A catalog that names what it does not declare stops the build with a message naming the
// unit, the place and the reference.

#include <testing/TempFolder.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// The result of one generator process: its exit code and its standard error decoded as UTF-8.
struct GeneratorRun {
    int status;
    QString errors;
};

// Runs the generator binary over a catalog folder with a fixed unit list. The "a unit the build
// does not list" case depends on WSOutro being absent from that list.
GeneratorRun generate(const QString& catalog, const QString& out)
{
    QProcess process;
    process.start(GENERATOR_PATH, {"--catalog", catalog, "--units", "WSCargas,WSNFe,WSCTe,WSMDFe", "--out", out});
    // The wait is capped at 30 seconds, after which the exit code and stderr are read as they
    // stand.
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

TEST(GeneratorErrors, AReferenceToATypeTheUnitDoesNotDeclareIsNamed)
{
    // Each case gives the full text of an ICTe.xml and a fragment expected in stderr. The fragment
    // is matched with contains, so the rest of the message may vary.
    struct Case {
        const char* name;
        const char* interfaceFile;
        const char* expected;
    } cases[] = {
        {"type in another namespace",
         R"(<interface name="ICTe" unit="WSCTe" ns="service" soapAction="{ns}ICTe/%operationName%">
              <operation name="Enviar" result="RetornoOfboolean" resultNs="SGT.WebService">
                <param name="pedido" type="Pedido" typeNs="Dominio.ObjetosDeValor.Embarcador.Frota"/>
              </operation></interface>)",
         "WSCTe: ICTe.xml operation Enviar parameter pedido: type Pedido in namespace "
         "Dominio.ObjetosDeValor.Embarcador.Frota is not declared for this unit"},
        {"type of another unit",
         R"(<interface name="ICTe" unit="WSCTe" ns="service" soapAction="{ns}ICTe/%operationName%">
              <operation name="Enviar" result="RetornoOfboolean" resultNs="SGT.WebService">
                <param name="cliente" type="Cliente" typeNs="Dominio.ObjetosDeValor"/>
              </operation></interface>)",
         "type Cliente in namespace Dominio.ObjetosDeValor is not declared for this unit"},
        {"unknown namespace", R"(<interface name="ICTe" unit="WSCTe" ns="nowhere" soapAction="x"/>)",
         "ICTe.xml: unknown namespace nowhere"},
        {"a unit the build does not list", R"(<interface name="ICTe" unit="WSOutro" ns="service" soapAction="x"/>)",
         "the catalog declares unit WSOutro, which --units does not list"},
        {"unknown direction",
         R"(<interface name="ICTe" unit="WSCTe" ns="service" soapAction="x">
              <operation name="Enviar"><param name="n" type="int" direction="both"/></operation></interface>)",
         "ICTe.xml Enviar n: unknown direction both"},
        {"unknown use", R"(<interface name="ICTe" unit="WSCTe" ns="service" style="rpc" use="soap" soapAction="x"/>)",
         "ICTe.xml: unknown use soap"},
    };
    // A fresh temporary folder per case keeps one case's catalog and output from reaching the
    // next.
    for (const Case& c : cases) {
        zorva::test::TempFolder folder;
        const QString root = QString::fromStdString(folder.path().string());
        const QString catalog = root + "/catalog";
        QDir().mkpath(catalog);
        // The whole fixture catalog is copied first, so the only fault in each run is the one in
        // ICTe.xml.
        for (const QString& file : QDir(FIXTURE_CATALOG).entryList({"*.xml"}))
            QFile::copy(QString(FIXTURE_CATALOG) + "/" + file, catalog + "/" + file);
        // ICTe.xml is written after the copy, and opening with WriteOnly truncates, so this text
        // replaces any fixture file of that name.
        QFile extra(catalog + "/ICTe.xml");
        ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
        extra.write(c.interfaceFile);
        extra.close();
        const GeneratorRun run = generate(catalog, root + "/out");
        // Every faulty catalog must end the generator with exit status 1.
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_TRUE(run.errors.contains(c.expected)) << c.name << ": " << run.errors.toStdString();
    }
}

}  // namespace
