#include "db/order_by.h"

#include <gtest/gtest.h>

namespace {

TEST(OrderByClause, OnlyAllowedColumnsReachTheStatement) {
    const std::vector<std::string> allowed{"SINIF_ADI", "ALAN_ID", "SUBE_ID"};
    const struct {
        const char* order;
        const char* clause;
    } cases[] = {
        {"SINIF_ADI", "\"SINIF_ADI\", rowid"},
        {"ALAN_ID, SUBE_ID", "\"ALAN_ID\", \"SUBE_ID\", rowid"},
        {"SINIF_ADI, SINIF_ADI", "\"SINIF_ADI\", \"SINIF_ADI\", rowid"},
        {"SUBE_ID,ALAN_ID", "\"SUBE_ID\", \"ALAN_ID\", rowid"},
        {"sube_id", "\"SUBE_ID\", rowid"},
        {"", "rowid"},
        {"ALAN_ID,", "rowid"},
        {"ALAN_ID DESC", "rowid"},
        {"INDEX", "rowid"},
        {"1; DROP TABLE TABLO_SINIF", "rowid"},
        {"ALAN_ID, (SELECT 1)", "rowid"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::OrderByClause(c.order, allowed), c.clause) << c.order;
    EXPECT_EQ(db::OrderByClause("SINIF_ADI", allowed, "T.rowid"), "\"SINIF_ADI\", T.rowid");
}

} // namespace
