// What only the PostgreSQL driver does: a link to a server that can break, server-side
// statements, and the server's stricter transactions.
#include "vcl/drivers/PostgresDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "DriverTesting.h"

namespace vcl {
namespace {

class PostgresDriver : public EngineTest {
 protected:
  std::int64_t PreparedOnServer() {
    return Scalar("SELECT count(*) FROM pg_prepared_statements").AsInteger();
  }
};

TEST_P(PostgresDriver, TextWithNulIsRefused) {
  auto Select = Db->Prepare("SELECT :v::text");
  EXPECT_THROW(Select->Bind(0, std::string("a\0b", 3)), EDatabaseError);
}

TEST_P(PostgresDriver, ServerTypesAsValues) {
  auto Select = Db->Prepare(
      "SELECT 12.50::numeric(6,2), '2024-01-02 03:04:05.5'::timestamp, "
      "'2024-01-02'::date, 'Infinity'::float8, '{1,2}'::int[], :n::int + 1");
  Select->Bind(0, "41");
  ASSERT_TRUE(Select->Step());
  EXPECT_EQ(Select->Column(0), TDbValue(12.5));
  EXPECT_EQ(Select->Column(1), TDbValue("2024-01-02 03:04:05.5"));
  EXPECT_EQ(Select->Column(2), TDbValue("2024-01-02"));
  EXPECT_EQ(Select->Column(3), TDbValue(std::numeric_limits<double>::infinity()));
  EXPECT_EQ(Select->Columns()[4].DataType, ftUnknown);
  EXPECT_EQ(Select->Column(4), TDbValue("{1,2}"));
  EXPECT_EQ(Select->Column(5), TDbValue(42));
}

// The server answers COMMIT after a failed statement with a silent rollback; the driver
// says so.
TEST_P(PostgresDriver, CommitAfterAFailedStatementReportsTheRollback) {
  Db->Execute("CREATE TABLE t (v INTEGER UNIQUE)");
  Db->BeginTransaction();
  Db->Execute("INSERT INTO t VALUES (1)");
  EXPECT_THROW(Db->Execute("INSERT INTO t VALUES (1)"), EDatabaseError);
  EXPECT_THROW(Db->Commit(), EDatabaseError);
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), TDbValue(0));
}

TEST_P(PostgresDriver, ReconnectInsideATransactionEndsIt) {
  Db->Execute("CREATE TABLE t (v INTEGER)");
  Db->BeginTransaction();
  Db->Execute("INSERT INTO t VALUES (1)");
  Db->Reconnect();
  EXPECT_TRUE(Db->InTransaction());
  EXPECT_THROW(Db->Execute("INSERT INTO t VALUES (2)"), EDatabaseError);
  Db->Rollback();
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(Scalar("SELECT count(*) FROM t"), TDbValue(0));
}

TEST_P(PostgresDriver, StatementsLeaveNoPlansBehind) {
  const std::int64_t Before = PreparedOnServer();
  Db->Execute("CREATE TABLE t (v INTEGER UNIQUE)");
  Db->BeginTransaction();
  auto Insert = Db->Prepare("INSERT INTO t VALUES (1)");
  Insert->Step();
  Insert->Reset();
  EXPECT_THROW(Insert->Step(), EDatabaseError);
  Insert.reset();                                         // inside the failed transaction
  EXPECT_THROW(Db->Prepare("SELECT 1"), EDatabaseError);  // the transaction is aborted
  Db->Rollback();
  Db->Prepare("SELECT 2")->Step();
  EXPECT_EQ(PreparedOnServer(), Before);
}

// The server ends the session (as an administrator or a restart would); the statement
// that meets the broken link fails, and the same statement then works on a new link.
TEST_P(PostgresDriver, LinkEndedByTheServerIsMadeAgain) {
  auto Pid = Db->Prepare("SELECT pg_backend_pid()");
  ASSERT_TRUE(Pid->Step());
  const TDbValue Old = Pid->Column(0);
  auto Admin = OpenConnection(Address());
  auto Kill = Admin->Prepare("SELECT pg_terminate_backend(:pid::int)");
  Kill->Bind(0, Old);
  Kill->Step();
  Pid->Reset();
  try {
    Pid->Step();
    ADD_FAILURE();
  } catch (const EDatabaseError& E) {
    EXPECT_NE(E.Message().find("Lost the connection to the database server: "), std::string::npos)
        << E.Message();
  }
  EXPECT_FALSE(Db->IsConnected());
  ASSERT_TRUE(Pid->Step());
  EXPECT_NE(Pid->Column(0), Old);
  EXPECT_TRUE(Db->IsConnected());
}

INSTANTIATE_TEST_SUITE_P(Engine, PostgresDriver, ::testing::Values("postgresql"), EngineName);

class PostgresRestart : public ServerRestartTest {
 protected:
  void SetUp() override {
    ServerRestartTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Db = OpenConnection(ServerUri());
    Db->Execute("DROP TABLE IF EXISTS restart_log; CREATE TABLE restart_log (v TEXT)");
  }
  void TearDown() override {
    LeaveRunning();
    Db.reset();
    ServerRestartTest::TearDown();
  }
  void ExpectFailure(const std::function<void()>& Operation, const std::string& Text) {
    try {
      Operation();
      ADD_FAILURE() << "no failure; expected: " << Text;
    } catch (const EDatabaseError& E) {
      EXPECT_NE(E.Message().find(Text), std::string::npos) << E.Message();
    }
  }
  std::unique_ptr<TDbConnection> Db;
};

TEST_F(PostgresRestart, StatementWorksAgainOnceTheServerIsBack) {
  auto Insert = Db->Prepare("INSERT INTO restart_log VALUES (:v)");
  Insert->Bind(0, "before");
  Insert->Step();

  ASSERT_TRUE(Server("stop -m fast"));
  Insert->Bind(0, "while stopped");
  ExpectFailure([&] { Insert->Step(); }, "Lost the connection to the database server");
  ExpectFailure([&] { Insert->Step(); }, "Cannot connect to the database server");
  ExpectFailure([&] { Db->Reconnect(); }, "Cannot connect to the database server");

  ASSERT_TRUE(Server("start"));
  Insert->Bind(0, "after");
  EXPECT_FALSE(Insert->Step());
  EXPECT_EQ(QueryValue(*Db, "SELECT string_agg(v, ',' ORDER BY v) FROM restart_log"),
            TDbValue("after,before"));
}

// A transaction that dies with the link is not silently replaced by autocommit: every
// operation fails until Rollback acknowledges the loss.
TEST_F(PostgresRestart, TransactionLostWithTheLinkMustBeRolledBack) {
  Db->BeginTransaction();
  Db->Execute("INSERT INTO restart_log VALUES ('in the lost transaction')");
  ASSERT_TRUE(Server("stop -m fast"));
  ASSERT_TRUE(Server("start"));
  ExpectFailure([&] { Db->Execute("INSERT INTO restart_log VALUES ('next')"); },
                "Lost the connection to the database server");
  EXPECT_TRUE(Db->InTransaction());
  ExpectFailure([&] { Db->Execute("INSERT INTO restart_log VALUES ('next')"); },
                "roll the transaction back");
  ExpectFailure([&] { Db->Commit(); }, "roll the transaction back");
  Db->Rollback();
  EXPECT_FALSE(Db->InTransaction());
  EXPECT_EQ(QueryValue(*Db, "SELECT count(*) FROM restart_log"), TDbValue(0));
}

}  // namespace
}  // namespace vcl
