#include "ErrorMessages.h"

#include <cctype>
#include <map>

namespace zorva::erpdb {
namespace {

const std::map<int, std::string_view>& knownErrors()
{
    static const std::map<int, std::string_view> texts = {
        {1, "Registro duplicado: já existe um registro com esta chave."},
        {54, "O registro está sendo alterado por outro usuário. Tente novamente em alguns instantes."},
        {900, "Instrução SQL inválida."},
        {904, "A instrução SQL usa um campo ou uma função que não existe."},
        {907, "Instrução SQL inválida: falta fechar um parêntese."},
        {913, "Instrução SQL inválida: valores demais."},
        {918, "A instrução SQL usa um campo que existe em mais de uma tabela sem indicar qual."},
        {920, "Instrução SQL inválida: falta uma condição."},
        {921, "Instrução SQL incompleta."},
        {923, "Instrução SQL inválida: falta a palavra FROM."},
        {933, "Instrução SQL inválida."},
        {934, "Instrução SQL inválida: função de grupo onde não é permitida."},
        {936, "Instrução SQL inválida: falta uma expressão."},
        {937, "Instrução SQL inválida: campo fora de função de grupo sem GROUP BY."},
        {939, "Instrução SQL inválida: argumentos demais para a função."},
        {942, "Tabela ou visão inexistente, ou sem permissão de acesso."},
        {947, "Instrução SQL inválida: valores de menos."},
        {979, "Instrução SQL inválida: campo que não está no GROUP BY."},
        {1008, "Nem todos os parâmetros da instrução SQL foram informados."},
        {1013, "Operação cancelada pelo usuário."},
        {1017, "Usuário ou senha inválidos."},
        {1031, "Você não tem permissão para executar esta operação."},
        {1036, "A instrução SQL não tem o parâmetro informado."},
        {1400, "Um campo obrigatório não foi preenchido."},
        {1401, "O valor informado é maior do que o campo permite."},
        {1403, "Nenhum registro encontrado."},
        {1422, "A consulta retornou mais de um registro."},
        {1425, "Instrução SQL inválida: o caractere de escape deve ser um só."},
        {1426, "Número fora do intervalo permitido."},
        {1438, "O número informado tem mais dígitos do que o campo permite."},
        {1476, "Divisão por zero."},
        {1489, "O texto resultante é maior do que 4000 caracteres."},
        {1704, "Instrução SQL inválida: texto literal maior do que 4000 caracteres."},
        {1722, "Número inválido."},
        {1732, "Esta visão não pode ser alterada."},
        {1785, "Instrução SQL inválida: o ORDER BY indica uma coluna que a consulta não tem."},
        {1789, "Instrução SQL inválida: as partes da consulta têm números diferentes de colunas."},
        {1795, "Instrução SQL inválida: lista com mais de 1000 valores."},
        {1830, "Data inválida: o texto não corresponde ao formato da data."},
        {1839, "Data inválida: o dia não existe no mês informado."},
        {1841, "Data inválida: o ano deve estar entre -4713 e 9999, e não ser 0."},
        {1843, "Data inválida: mês inexistente."},
        {1847, "Data inválida: o dia deve estar entre 1 e o último dia do mês."},
        {1858, "Data inválida: foi encontrado um caractere não numérico."},
        {1861, "Data inválida: o texto não corresponde ao formato da data."},
        {1919, "Perfil de acesso inexistente."},
        {1979, "Senha do perfil de acesso inválida."},
        {2290, "O valor informado não é permitido para este campo."},
        {2291, "O registro informado não existe no cadastro relacionado."},
        {2292, "O registro não pode ser excluído porque há outros registros que dependem dele."},
        {3113, "A conexão com o banco de dados foi perdida. Feche o sistema e entre novamente."},
        {3114, "Não há conexão com o banco de dados. Feche o sistema e entre novamente."},
        {4030, "O servidor de banco de dados está sem memória."},
        {6502, "Erro de valor: número ou texto inválido ou grande demais."},
        {12154, "O banco de dados não foi encontrado. Verifique a configuração do servidor."},
        {12899, "O valor informado é maior do que o campo permite."},
        {30483, "Instrução SQL inválida: função analítica onde não é permitida."},
    };
    return texts;
}

// Finds the first "ORA-nnnnn" in the text; npos when there is none.
std::size_t findOracleCode(std::string_view text, int& code)
{
    for (std::size_t at = text.find("ORA-"); at != std::string_view::npos; at = text.find("ORA-", at + 1)) {
        if (at + 9 > text.size())
            break;
        int value = 0;
        bool digits = true;
        for (std::size_t i = at + 4; i < at + 9; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                digits = false;
                break;
            }
            value = value * 10 + (text[i] - '0');
        }
        if (digits && (at + 9 == text.size() || !std::isdigit(static_cast<unsigned char>(text[at + 9])))) {
            code = value;
            return at;
        }
    }
    return std::string_view::npos;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The ERP's own message: what follows "ORA-2nnnn: " up to the call stack lines.
std::string applicationText(std::string_view text, std::size_t codeAt)
{
    std::string_view rest = text.substr(codeAt + 9);
    if (!rest.empty() && rest.front() == ':')
        rest.remove_prefix(1);
    const auto stack = rest.find("ORA-06512");
    if (stack != std::string_view::npos)
        rest = rest.substr(0, stack);
    return std::string(trimmed(rest));
}

}  // namespace

std::string userErrorMessage(std::string_view rawMessage)
{
    int code = 0;
    const std::size_t at = findOracleCode(rawMessage, code);
    if (at == std::string_view::npos)
        return std::string(rawMessage);
    if (code >= 20000 && code <= 20999) {
        std::string text = applicationText(rawMessage, at);
        return text.empty() ? std::string(rawMessage) : text;
    }
    const auto known = knownErrors().find(code);
    if (known == knownErrors().end())
        return std::string(rawMessage);
    return std::string(known->second);
}

}  // namespace zorva::erpdb
