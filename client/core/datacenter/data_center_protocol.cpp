// The command sender, the answer poll and its decoders.
#include <algorithm>

#include "core/datacenter/answer_view.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/device_info_record.h"
#include "core/datacenter/dispensing_gather.h"
#include "core/datacenter/query_requests.h"
#include "core/datacenter/status_texts.h"
#include "core/datacenter/weight_history.h"
#include "protocol/gbk_text.h"

namespace quarnel {

namespace {

// A batch of an information query was answered: after enough answers in a
// row a batch shrunk by losses grows back, doubling.
template <typename Query>
void CountAnsweredBatch(Query& query) {
  query.retries = 0;
  query.lossReported = false;
  if (query.batchSize >= kQueryBatch) return;
  if (++query.answeredInARow < kAnsweredBatchesToGrow) return;
  query.answeredInARow = 0;
  query.batchSize = std::min(kQueryBatch, query.batchSize * 2);
}

// A batch was lost: its entries go back to the front of the queue, and the
// query goes on with half as many at a time, or stalls after its resends.
// True when the query is to go on now.
template <typename Query, typename Entries, typename Pending>
bool RequeueLostBatch(Query& query, const Entries& batch, Pending& pending) {
  pending.insert(pending.begin(), batch.begin(), batch.end());
  query.answeredInARow = 0;
  query.batchSize = std::max(kSmallestQueryBatch, query.batchSize / 2);
  if (query.retries >= kBatchResends) {
    query.stalled = true;
    return false;
  }
  ++query.retries;
  return true;
}

}  // namespace

void DataCenter::Post(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> hold(jobsLock_);
    jobs_.push_back(std::move(job));
  }
  worker_.Wake();
}

void DataCenter::RunPass() {
  std::deque<std::function<void()>> jobs;
  {
    std::lock_guard<std::mutex> hold(jobsLock_);
    jobs.swap(jobs_);
  }
  for (auto& job : jobs) job();
  PollAnswers();
  WritePendingAlarms();
}

std::optional<int32_t> DataCenter::MailboxCode() const {
  const PelmarkFunctions& fn = binding_->Functions();
  if (!fn.ChanelCmdStat) return std::nullopt;
  int32_t code = 0, sent = 0, answered = 0;
  if (fn.ChanelCmdStat(&code, &sent, &answered) != 1) return std::nullopt;
  return code;
}

void DataCenter::PollAnswers() {
  const bool available = binding_->Available();
  const PelmarkFunctions& fn = binding_->Functions();
  // Without the library every attempt fails at once, and the commands are
  // given up as any that the mailbox does not take.
  CommandQueue::PumpResult pumped =
      commands_.Pump(options_.steadyClock(), [available, &fn](const QueuedCommand& command) {
        return available &&
               fn.SetChanelCmd(command.code, command.data.data(), static_cast<int>(command.data.size())) > 0;
      });
  for (QueuedCommand& command : pumped.givenUp) GaveUp(std::move(command));
  if (pumped.placed) worker_.ExpectAnswer();
  if (!available) return;
  for (int32_t code : kPolledCommands) {
    const int fetched = fn.GetChanelCmd(code, answerBuffer_.get());
    if (fetched >= AnswerView::kHeaderSize) Decode(code, fetched);
  }
  if (commands_.HasInFlight())
    if (auto lost = commands_.TakeLost(options_.steadyClock(), MailboxCode())) Lost(std::move(*lost));
}

void DataCenter::Decode(int32_t code, int fetched) {
  AnswerView answer;
  if (!AnswerView::From(answerBuffer_.get(), fetched, kAnswerBufferSize, answer)) return;
  // The answer of the command in flight; an answer nobody waits for (it
  // cannot come from this program's link) is decoded without a request.
  const std::optional<QueuedCommand> taken = commands_.TakeAnswered(code);
  const QueuedCommand* command = taken ? &*taken : nullptr;
  switch (code) {
    case pelmark::CMD_DEVICE_INFO: return DecodeDeviceInfo(answer, command);
    case pelmark::CMD_USER_INFO: return DecodeUserInfo(answer, command);
    case pelmark::CMD_DELETE_USER: return DecodeDeleteUser(answer, command);
    case pelmark::CMD_SET_USER_INFO: return DecodeSetUserInfo(answer, command);
    case pelmark::CMD_SET_PASSWORD: return DecodeSetPassword(answer, command);
    case pelmark::CMD_SET_DEVICE_INFO: return DecodeSetDeviceInfo(answer, command);
    case pelmark::CMD_DISPENSING_SUMMARY: return DecodeDispensing(answer, command);
    case pelmark::CMD_WEIGHT_HISTORY: return DecodeWeightHistory(answer, command);
  }
}

void DataCenter::EndWith(const QueuedCommand* command, const AnswerView& answer, RequestEnd end) {
  if (!command || command->id == 0) return;
  end.id = command->id;
  end.outcome = answer.result == 0 ? RequestOutcome::kAnswered : RequestOutcome::kRefused;
  end.resultCode = answer.result;
  PostEnd(std::move(end));
}

// The link dropped the command in flight without an answer.
void DataCenter::Lost(QueuedCommand command) {
  if (command.context.forecastSummaryFirstDay) return forecasts_.SummaryLost(options_.clock());
  if (command.id != 0) {
    PostStatus(NoAnswerText(command.code), STATUS_FAILURE);
    PostEnd(RequestEnd{command.id, RequestOutcome::kNotAnswered, 0, nullptr, nullptr});
    return;
  }
  if (command.context.replacesUser) {
    // A saved user asked for again: the same request once more, or a line.
    if (command.context.resends >= kBatchResends) return PostStatus(NoAnswerText(command.code), STATUS_FAILURE);
    ++command.context.resends;
    std::vector<uint8_t> data = command.data;
    Queue(command.code, std::move(data), std::move(command.context), false);
    return;
  }
  bool goOn = false;
  bool report = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    InfoQuery& query = command.code == pelmark::CMD_DEVICE_INFO ? deviceQuery_ : userQuery_;
    if (command.context.firstBatch) {
      // The periodic refresh sends the first batch again until it is answered.
      query.firstBatchOutstanding = false;
      report = !query.lossReported;
      query.lossReported = true;
    } else if (command.code == pelmark::CMD_DEVICE_INFO) {
      goOn = RequeueLostBatch(query, command.context.devices, model_.pendingDevices);
    } else {
      goOn = RequeueLostBatch(query, command.context.users, model_.pendingUsers);
    }
    if (!command.context.firstBatch && !goOn) {
      report = !query.lossReported;
      query.lossReported = true;
    }
  }
  if (report) PostStatus(NoAnswerText(command.code), STATUS_FAILURE);
  if (!goOn) return;
  if (command.code == pelmark::CMD_DEVICE_INFO)
    QueueNextDeviceBatch();
  else
    QueueNextUserBatch();
}

// The mailbox did not take the command for CommandQueue::kPlaceLimit.
void DataCenter::GaveUp(QueuedCommand command) {
  if (command.context.forecastSummaryFirstDay) return forecasts_.SummaryLost(options_.clock());
  PostStatus(kSendFailedText, STATUS_FAILURE);
  if (command.id != 0) {
    PostEnd(RequestEnd{command.id, RequestOutcome::kNotSent, 0, nullptr, nullptr});
    return;
  }
  std::lock_guard<std::mutex> hold(modelLock_);
  if (command.context.firstBatch) {
    deviceQuery_.firstBatchOutstanding = false;  // the periodic refresh sends it again
    return;
  }
  if (command.context.replacesUser) return;
  // A batch of a query waits for the next periodic refresh.
  if (command.code == pelmark::CMD_DEVICE_INFO) {
    model_.pendingDevices.insert(model_.pendingDevices.begin(), command.context.devices.begin(),
                                 command.context.devices.end());
    deviceQuery_.stalled = true;
  } else {
    model_.pendingUsers.insert(model_.pendingUsers.begin(), command.context.users.begin(),
                               command.context.users.end());
    userQuery_.stalled = true;
  }
}

void DataCenter::DecodeDeviceInfo(const AnswerView& answer, const QueuedCommand* command) {
  bool firstSuccess = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.deviceAnswerReceived = true;
    if (command && command->context.firstBatch) deviceQuery_.firstBatchOutstanding = false;
    if (answer.result == 0 && !model_.deviceSuccessReported) {
      model_.deviceSuccessReported = true;
      firstSuccess = true;
    }
  }
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_DEVICE_INFO, answer.result), STATUS_FAILURE);
  if (firstSuccess) PostStatus(StatusTextsOf(pelmark::CMD_DEVICE_INFO).success, STATUS_SUCCESS);

  const int records = static_cast<int>(answer.dataSize / DeviceInfoRecordLayout::kSize);
  if (deviceTable_ && records > 0) deviceTable_->UpdateInfoValues(answer.data, records);
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    if (records > 0) snapshotBuilder_.TakeInfo(answer.data, records);
    CountAnsweredBatch(deviceQuery_);
  }
  QueueNextDeviceBatch();
  PublishDevices(NOTIFY_DEVICE_INFO);
}

void DataCenter::DecodeUserInfo(const AnswerView& answer, const QueuedCommand* command) {
  const bool replaces = command && command->context.replacesUser;
  bool firstSuccess = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.userAnswerReceived = true;
    if (answer.result == 0 && !model_.userSuccessReported) {
      model_.userSuccessReported = true;
      firstSuccess = true;
    }
  }
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_USER_INFO, answer.result), STATUS_FAILURE);
  if (firstSuccess) PostStatus(StatusTextsOf(pelmark::CMD_USER_INFO).success, STATUS_SUCCESS);

  bool more = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    auto& infos = model_.userInfos;
    for (size_t at = 0; at + UserInfoRecord::kSize <= answer.dataSize; at += UserInfoRecord::kSize) {
      UserInfoRecord record;
      std::copy_n(answer.data + at, UserInfoRecord::kSize, record.bytes.begin());
      // A user asked for again (after it was saved) replaces its row.
      const std::string name = replaces ? record.UserName() : std::string();
      auto same = replaces ? std::find_if(infos.begin(), infos.end(),
                                          [&name](const UserInfoRecord& r) { return r.UserName() == name; })
                           : infos.end();
      if (same != infos.end())
        *same = record;
      else
        infos.push_back(record);
    }
    if (!replaces) CountAnsweredBatch(userQuery_);
    more = !model_.pendingUsers.empty();
  }
  if (more) return QueueNextUserBatch();
  PublishUsers();
}

void DataCenter::DecodeDeleteUser(const AnswerView& answer, const QueuedCommand* command) {
  if (answer.result != 0) {
    PostStatus(FailureText(pelmark::CMD_DELETE_USER, answer.result), STATUS_FAILURE);
    return EndWith(command, answer);
  }
  PostStatus(StatusTextsOf(pelmark::CMD_DELETE_USER).success, STATUS_SUCCESS);
  const std::string name = command ? command->context.userName : std::string();
  bool removed = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    auto& infos = model_.userInfos;
    auto it = std::find_if(infos.begin(), infos.end(), [&name](const UserInfoRecord& r) { return r.UserName() == name; });
    if (it != infos.end()) {
      infos.erase(it);
      removed = true;
    }
  }
  if (removed)
    PublishUsers();
  else
    PostNotification(NOTIFY_DELETED_USER_UNKNOWN);
  EndWith(command, answer);
}

void DataCenter::DecodeSetUserInfo(const AnswerView& answer, const QueuedCommand* command) {
  if (answer.result != 0) {
    PostStatus(FailureText(pelmark::CMD_SET_USER_INFO, answer.result), STATUS_FAILURE);
    return EndWith(command, answer);
  }
  PostStatus(StatusTextsOf(pelmark::CMD_SET_USER_INFO).success, STATUS_SUCCESS);
  if (command && !command->context.userName.empty()) {
    const CommandContext& saved = command->context;
    if (!saved.previousUserName.empty() && saved.previousUserName != saved.userName) {
      // Renamed: the row of the old name goes; the new one comes with the answer below.
      std::lock_guard<std::mutex> hold(modelLock_);
      auto& infos = model_.userInfos;
      infos.erase(std::remove_if(infos.begin(), infos.end(),
                                 [&saved](const UserInfoRecord& r) { return r.UserName() == saved.previousUserName; }),
                  infos.end());
    }
    // The saved user as the server keeps it now replaces its row.
    CommandContext requery;
    requery.replacesUser = true;
    requery.users.push_back(UserBaseInfoFor(saved.userName));
    std::vector<uint8_t> data = UserInfoRequest(requery.users);
    Queue(pelmark::CMD_USER_INFO, std::move(data), std::move(requery), false);
  }
  PostNotification(NOTIFY_USER_INFO_SET);
  EndWith(command, answer);
}

void DataCenter::DecodeSetPassword(const AnswerView& answer, const QueuedCommand* command) {
  if (answer.result != 0) {
    PostStatus(FailureText(pelmark::CMD_SET_PASSWORD, answer.result), STATUS_FAILURE);
    return EndWith(command, answer);
  }
  PostStatus(StatusTextsOf(pelmark::CMD_SET_PASSWORD).success, STATUS_SUCCESS);
  std::function<void(const std::string&)> prompt;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    // Written to config.ini at exit; the link adopted it on the answer.
    if (command) settings_.password = command->context.password;
    prompt = passwordPrompt_;
  }
  if (prompt) prompt(kPasswordChangedPrompt);
  PostNotification(NOTIFY_PASSWORD_SET);
  EndWith(command, answer);
}

void DataCenter::DecodeSetDeviceInfo(const AnswerView& answer, const QueuedCommand* command) {
  if (answer.result != 0) {
    PostStatus(FailureText(pelmark::CMD_SET_DEVICE_INFO, answer.result), STATUS_FAILURE);
    return EndWith(command, answer);
  }
  PostStatus(StatusTextsOf(pelmark::CMD_SET_DEVICE_INFO).success, STATUS_SUCCESS);
  RefreshDevices(1);
  PostNotification(NOTIFY_DEVICE_INFO_SET);
  EndWith(command, answer);
}

void DataCenter::DecodeDispensing(const AnswerView& answer, const QueuedCommand* command) {
  if (TakeForecastSummary(answer, command)) return;
  if (answer.result != 0) {
    PostStatus(FailureText(pelmark::CMD_DISPENSING_SUMMARY, answer.result), STATUS_FAILURE);
    return EndWith(command, answer);
  }
  std::shared_ptr<DispensingGather> gather = command ? command->context.dispensing : nullptr;
  if (!gather) gather = std::make_shared<DispensingGather>(DispensingRequestRange{}, std::vector<std::string>{});
  if (!gather->TakeAnswer(answer.data, answer.dataSize)) {
    // The next part under the same request; its end comes with the last.
    std::vector<uint8_t> request = gather->NextRequest();
    CommandContext context;
    context.dispensing = std::move(gather);
    return QueueAs(command->id, pelmark::CMD_DISPENSING_SUMMARY, std::move(request), std::move(context));
  }
  PostStatus(StatusTextsOf(pelmark::CMD_DISPENSING_SUMMARY).success, STATUS_SUCCESS);
  PostNotification(NOTIFY_DISPENSING);
  RequestEnd end;
  end.dispensing = gather->Table();
  EndWith(command, answer, std::move(end));
}

void DataCenter::DecodeWeightHistory(const AnswerView& answer, const QueuedCommand* command) {
  if (answer.result != 0) {
    PostStatus(FailureText(pelmark::CMD_WEIGHT_HISTORY, answer.result), STATUS_FAILURE);
    return EndWith(command, answer);
  }
  const std::vector<WeightSample> samples = DecodeWeightSamples(answer.data, answer.dataSize);
  PostStatus(WeightHistorySuccessText(static_cast<int>(samples.size())), STATUS_SUCCESS);
  PostNotification(NOTIFY_WEIGHT_HISTORY);
  RequestEnd end;
  end.history = std::make_shared<const std::vector<WeightPoint>>(WeightPointsOf(samples));
  EndWith(command, answer, std::move(end));
}

}  // namespace quarnel
