#pragma once

#include "conversion/ConversionTypes.h"

// The version-step rule sets of the KVX-09: each repairs the contents that the carry-over
// of one neighbouring firmware step leaves wrong (rescaled, renumbered, narrowed, new or
// gone parameters) in guParameter(intAddress), which already holds the destination's
// description, and marks each parameter it touches in ListaParametrosAlterados. Each
// writes its one line to the conversion log first.
//
// A content a rule must compare but cannot read as a number (a default that is no number,
// a whole number beyond 32 bits) gets the status "INVALIDO" and that rule is passed over;
// the rules after it still run. A fault the rules do not foresee stops the rule set and is
// written to the run-time error log under the rule set's name.
//
// Records: reads MyProject (the log's folder); reads and writes guParameter.

void UpdateParameterContentKVX09v24xv26x(int intAddress, ParameterTexts &ListaParametrosAlterados);
void UpdateParameterContentKVX09v26xv31x(int intAddress, ParameterTexts &ListaParametrosAlterados);
void UpdateParameterContentKVX09v31xv26x(int intAddress, ParameterTexts &ListaParametrosAlterados);
void UpdateParameterContentKVX09v26xv24x(int intAddress, ParameterTexts &ListaParametrosAlterados);
