#pragma once

#include "sample/Emblem.h"

#include <cstdint>
#include <optional>
#include <span>

namespace zorva::erpdb::sample {

// The fixed vocabulary of the sample company group: who the companies are, what they
// sell and to whom. Texts are the ERP's own (Portuguese); product and customer names are
// upper-case as the ERP keeps them.

struct CompanyEntry {
    std::int64_t code;
    const char* corporateName;
    const char* tradeName;
    const char* initials;
    const char* cnpjRoot;  // the first eight digits
    const char* city;
    const char* state;
    std::optional<Rgb> colour, accent;  // no colour: the company has no logo
};

struct NamedCode {
    std::int64_t code;
    const char* name;
};

struct GroupEntry {
    std::int64_t code, family;
    const char* name;
};

enum class CutKind { Fresh, Sausage, Offal };

// A cut or a made product, before it is offered in its presentations.
struct CutEntry {
    std::int64_t line;
    const char* name;
    bool feminine;  // agrees "RESFRIADA"/"RESFRIADO"
    CutKind kind;
    double pieceKg;  // what one piece weighs
    double pricePerKg;
    std::int64_t chilledGroup, frozenGroup;
};

struct CityEntry {
    const char* city;
    const char* state;
};

std::span<const CompanyEntry> companyEntries();
std::span<const NamedCode> lineEntries();
std::span<const NamedCode> familyEntries();
std::span<const GroupEntry> groupEntries();
std::span<const CutEntry> cutEntries();
std::span<const CityEntry> cityEntries();
// Customer names: a kind of business (with its short form for the trade name), a name
// and a legal suffix.
std::span<const char* const> businessKinds();
std::span<const char* const> businessShortKinds();
std::span<const char* const> businessNames();
std::span<const char* const> legalSuffixes();

}  // namespace zorva::erpdb::sample
