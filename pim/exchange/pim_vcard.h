// Address cards as vCard: reading versions 2.1, 3.0 and 4.0, writing 3.0.
//
// Card field            vCard
// surname, given name   N (family; given), FN when a card has no N
// readings              X-PHONETIC-LAST-NAME / X-PHONETIC-FIRST-NAME, also
//                       written together as SORT-STRING; read from N's
//                       SORT-AS or SORT-STRING when the phonetic ones are absent
// phone / fax / mobile  TEL (home or untyped voice / fax / cell)
// address, postal code  ADR (the address whole in the street part; a foreign
//                       address is joined from its parts)
// e-mail, home page     EMAIL, URL
// birthday              BDAY (y/m/d; a birthday without a year is 0/m/d);
//                       a birthday text that is no date: X-PEMI-BIRTHDAY
// blood type            X-PEMI-BLOOD
// sex                   X-GENDER (Male/Female), read from GENDER too
// company, department   ORG (company; department), job title TITLE
// company address, phone, fax, e-mail, home page: the same with TYPE=WORK
// spare                 X-PEMI-SPARE
//
// Values the card has no room for (a second mobile number, a NOTE, …) are
// named in the record's notes.
#pragma once

#include <string_view>

#include "pim_exchange.h"

namespace pemi::pim {

ImportBatch ReadVCards(std::string_view bytes);

// Every card of the store, in list order.
ExportResult WriteVCards(const PimStore &store);

}  // namespace pemi::pim
