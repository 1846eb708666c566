// What the generator makes of the fixture catalog: class names and numbering, the
// registration tables, the flags of members and parameters, the presence flags.

#include "WSCargas.h"
#include "WSNFe.h"

#include <soap/Registry.h>

#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>

namespace {

namespace cargas = zorva::contracts::wscargas;
namespace nfe = zorva::contracts::wsnfe;
namespace soap = zorva::soap;

// The tests compare typeInfo().ns with cargaNs and resumoNs and look registry entries up by them,
// so each must match a generated namespace character for character. These are the two WSCargas
// namespaces that each declare a type named Pedido.
constexpr std::string_view cargaNs = "urn:zorva:test:datacontract/2004/07/Dominio.ObjetosDeValor.WebService.Carga";
constexpr std::string_view resumoNs =
    "urn:zorva:test:datacontract/2004/07/Dominio.ObjetosDeValor.WebService.Carga.Resumo";

// The element class takes the type's name and derives from the content class, which takes
// the next number; a name taken in another namespace moves both on.
static_assert(std::is_base_of_v<cargas::Pedido2, cargas::Pedido>);
// The Resumo Pedido is the second Pedido in WSCargas, so its element class is numbered 3 and its
// content class 4, as the assertion against resumoNs below confirms.
static_assert(std::is_base_of_v<cargas::Pedido4, cargas::Pedido3>);
static_assert(std::is_base_of_v<nfe::Pedido2, nfe::Pedido>);  // WSNFe has Pedido in one namespace only

TEST(GeneratedClasses, TheSameNameInTwoNamespacesGivesDistinctNumberedClasses)
{
    EXPECT_EQ(cargas::Pedido().typeInfo().ns, cargaNs);
    EXPECT_STREQ(cargas::Pedido().typeInfo().className, "Pedido");
    EXPECT_STREQ(cargas::Pedido2().typeInfo().className, "Pedido2");
    EXPECT_EQ(cargas::Pedido3().typeInfo().ns, resumoNs);
    // Numbering changes only the C++ class name: the content class Pedido4 still reports the XML
    // name Pedido.
    EXPECT_STREQ(cargas::Pedido4().typeInfo().xmlName, "Pedido");
    EXPECT_EQ(cargas::Pedido4().typeInfo().memberCount, 2) << "Numero and Valor, not the other Pedido's members";
}

TEST(GeneratedClasses, EachUnitRegistersItsOwnCopyOnceAndRemovesIt)
{
    // The unit is registered twice on purpose. The counts below hold only if the second
    // registration of WSCargas adds nothing.
    soap::registerUnit(cargas::WSCargas_unit);
    soap::registerUnit(cargas::WSCargas_unit);
    soap::registerUnit(nfe::WSNFe_unit);
    // Content and element class per unit.
    EXPECT_EQ(soap::RemotableTypeRegistry::find(cargaNs, "Pedido").size(), 4u);
    // Only WSCargas has the Resumo Pedido, so this is one content and one element class.
    EXPECT_EQ(soap::RemotableTypeRegistry::find(resumoNs, "Pedido").size(), 2u);
    EXPECT_EQ(soap::RemotableTypeRegistry::find(cargaNs, "ArrayOfPedido").size(), 1u) << "only WSCargas uses it";
    // There is one interface per registered unit, and the duplicate registration adds none. This
    // is an ASSERT because the lines after it look interfaces up.
    ASSERT_EQ(soap::InvokableRegistry::interfaces().size(), 2u);

    // Removing WSCargas takes away its two Pedido entries and its interface and leaves WSNFe's
    // two. Once WSNFe is removed too, the registry is empty, so no registrations leak into other
    // tests.
    soap::removeUnit(cargas::WSCargas_unit);
    EXPECT_EQ(soap::RemotableTypeRegistry::find(cargaNs, "Pedido").size(), 2u);
    EXPECT_EQ(soap::InvokableRegistry::find("ICargas"), nullptr);
    soap::removeUnit(nfe::WSNFe_unit);
    EXPECT_EQ(soap::RemotableTypeRegistry::size(), 0u);
}

// Finds a member by a linear scan over the first memberCount entries. It throws out_of_range with
// the missing name, so a misspelt case fails loudly and never reads a wrong member.
const soap::MemberInfo& member(const soap::TypeInfo& type, std::string_view name)
{
    for (std::uint16_t i = 0; i < type.memberCount; ++i)
        if (name == type.members[i].name)
            return type.members[i];
    throw std::out_of_range(std::string(name));
}

TEST(GeneratedClasses, MemberFlagsFollowTheRules)
{
    // Flags combine bits: 5 is optional (1) plus nillable (4), and 20 is always written (16) plus
    // nillable (4).
    struct Case {
        const soap::TypeInfo& type;
        const char* member;
        int flags;  // 1 optional, 4 nillable, 16 always written
    } cases[] = {
        {cargas::Pedido().typeInfo(), "Ativo", 5},        // a boolean the schema declares nullable
        {cargas::Pedido().typeInfo(), "Codigos", 5},      // arrays are nillable
        {cargas::Pedido().typeInfo(), "DataEntrega", 1},  // date-time holders are not
        {cargas::Pedido().typeInfo(), "PesoBruto", 1},    // nor decimal holders
        {cargas::Pedido().typeInfo(), "Forma", 1},
        {cargas::Pedido().typeInfo(), "FormaOpcional", 5},
        {cargas::Pedido().typeInfo(), "NumeroPedido", 5},  // text
        {cargas::Pedido().typeInfo(), "Veiculo", 5},       // objects
        {cargas::BookingPortageFreight().typeInfo(), "BookingDate", 16},
        {cargas::BookingPortageFreight().typeInfo(), "BookingNumber", 16},
        {cargas::BookingPortageFreight().typeInfo(), "Despachante", 20},
    };
    // Each case holds the element class's typeInfo, but the members are declared on the content
    // class, so the lookup goes through base.
    for (const Case& c : cases)
        EXPECT_EQ(member(*c.type.base, c.member).flags, c.flags) << c.type.xmlName << "." << c.member;
    // itemName is the element name of each array item. For object arrays it is the item type's
    // name, and for an int array it is the schema type name "int".
    EXPECT_STREQ(member(*cargas::Pedido().typeInfo().base, "Produtos").itemName, "Produto");
    EXPECT_STREQ(member(*cargas::Pedido().typeInfo().base, "Codigos").itemName, "int");
    EXPECT_STREQ(member(*cargas::Veiculo().typeInfo().base, "Reboques").itemName, "Veiculo");
}

TEST(GeneratedInterfaces, OperationsParametersAndSoapActions)
{
    // The first interface of each unit. The two tests below need the same operation name under
    // different interfaces.
    const soap::InterfaceInfo& icargas = *cargas::WSCargas_unit.interfaces[0];
    const soap::InterfaceInfo& infe = *nfe::WSNFe_unit.interfaces[0];
    EXPECT_STREQ(icargas.encoding, "utf-8");
    EXPECT_EQ(icargas.style, soap::MessageStyle::Document);
    // The result of findOperation is dereferenced directly, so the named operation must exist in
    // the fixture catalog.
    const soap::OperationInfo& cancel = *soap::findOperation(icargas, "SolicitarCancelamentoDoPedido");
    // The action is built per interface, so the same operation name gives a different action under
    // ICargas and INFe.
    EXPECT_EQ(soap::soapAction(icargas, cancel), "urn:zorva:test:service/ICargas/SolicitarCancelamentoDoPedido");
    EXPECT_EQ(soap::soapAction(infe, *soap::findOperation(infe, "SolicitarCancelamentoDoPedido")),
              "urn:zorva:test:service/INFe/SolicitarCancelamentoDoPedido");
    EXPECT_STREQ(cancel.returnName, "SolicitarCancelamentoDoPedidoResult");
    // The operation carries optional plus nillable (5), while its result is only nillable (4).
    EXPECT_EQ(cancel.flags, 5);
    EXPECT_EQ(cancel.result.flags, 4);
    EXPECT_STREQ(cancel.result.type->xmlName, "RetornoOfboolean");
    EXPECT_EQ(soap::findOperation(icargas, "BuscarPedidos")->paramCount, 0);

    // param is a position in the operation's params array, in declared order. Flag 0 marks a
    // parameter that cannot be nil, and 4 marks a nillable one.
    struct Case {
        const soap::InterfaceInfo& interface;
        const char* operation;
        int param;
        int flags;
    } cases[] = {
        {icargas, "SolicitarCancelamentoDoPedido", 0, 0},  // int: not registered
        {icargas, "SolicitarCancelamentoDoPedido", 1, 4},  // string
        {icargas, "AtualizarFaixaTemperatura", 1, 4},      // decimal that may be absent
        {icargas, "AdicionarPedido", 1, 4},                // object
        {icargas, "AgruparCargas", 0, 4},                  // array
        {icargas, "AverbarCarga", 0, 0},                   // enumeration
        {icargas, "AverbarCarga", 1, 0},                   // dateTime that may not be absent
        {infe, "EnviarArquivoXMLNFe", 0, 0},               // stream body
    };
    for (const Case& c : cases)
        EXPECT_EQ(soap::findOperation(c.interface, c.operation)->params[c.param].flags, c.flags)
            << c.operation << " parameter " << c.param;
}

// The setter marks the member present even when it is given back its own current value. A member
// written with its default can then be told apart from one never touched.
TEST(GeneratedClasses, WritingAMemberSetsItsPresenceFlagEvenWithItsCurrentValue)
{
    cargas::Pedido pedido;
    EXPECT_FALSE(pedido.FNumeroPedido_Specified);
    pedido.setNumeroPedido(pedido.getNumeroPedido());
    EXPECT_TRUE(pedido.FNumeroPedido_Specified);
    pedido.setForma(cargas::FormaAverbacaoCTE::Provisoria);
    EXPECT_EQ(pedido.getForma(), cargas::FormaAverbacaoCTE::Provisoria);
    EXPECT_TRUE(pedido.FForma_Specified);
    // Setting NumeroPedido and Forma leaves the presence flags of other members such as Veiculo
    // untouched.
    EXPECT_FALSE(pedido.FVeiculo_Specified);
}

}  // namespace
