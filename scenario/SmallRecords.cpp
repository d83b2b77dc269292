/*
 * Resolves the links in four record tables; each call walks from its own record to the chain's
 * end, so start at the head.
 */
#include "scenario/SmallRecords.h"

#include "scenario/Scenario.h"

void CAttributeData::ResolveLinks() {
  for (CAttributeData* r = this; r; r = r->Next()) ResolveList(r->m_Rates);
}

void CDisorderData::ResolveLinks() {
  // Fetched once for all records; g_Scenario must already be set, or this is null.
  CNamedNode* attributes = ScenarioTableHead(ScenarioTable::Attributes);
  for (CDisorderData* r = this; r; r = r->Next()) {
    ResolveList(r->m_Tags);
    for (CDisorderEndCondition* c = r->m_EndConditions.Head(); c; c = c->Next()) c->m_Attribute.Resolve(attributes);
  }
}

void CSkillData::ResolveLinks() {
  for (CSkillData* r = this; r; r = r->Next()) ResolveList(r->m_Requirements);
}

void CGroupData::ResolveLinks() {
  for (CGroupData* r = this; r; r = r->Next()) ResolveList(r->m_Relations);
}
