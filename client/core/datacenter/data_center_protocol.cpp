// The command sender, the answer poll and its decoders.
#include <algorithm>

#include "core/datacenter/answer_view.h"
#include "protocol/gbk_text.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/device_info_record.h"
#include "core/datacenter/query_requests.h"
#include "core/datacenter/status_texts.h"
#include "core/datacenter/weight_history.h"

namespace quarnel {

void DataCenter::SendCommand(int32_t code, const uint8_t* data, int length) {
  if (!LoggedIn()) return;  // silent: nothing sent, nothing reported
  for (int attempt = 1; attempt <= kSendAttempts; ++attempt) {
    if (binding_->Available() && binding_->Functions().SetChanelCmd(code, data, length) > 0) {
      worker_.ExpectAnswer();
      return;
    }
    options_.pause(kSendRetryPause);
  }
  PostStatus(kSendFailedText, STATUS_FAILURE);
}

void DataCenter::PollAnswers() {
  if (!binding_->Available()) return;
  const PelmarkFunctions& fn = binding_->Functions();
  for (int32_t code : kPolledCommands) {
    const int fetched = fn.GetChanelCmd(code, answerBuffer_.get());
    if (fetched >= AnswerView::kHeaderSize) Decode(code, fetched);
  }
}

void DataCenter::Decode(int32_t code, int fetched) {
  AnswerView answer;
  if (!AnswerView::From(answerBuffer_.get(), fetched, kAnswerBufferSize, answer)) return;
  switch (code) {
    case pelmark::CMD_DEVICE_INFO: return DecodeDeviceInfo(answer);
    case pelmark::CMD_USER_INFO: return DecodeUserInfo(answer);
    case pelmark::CMD_DELETE_USER: return DecodeDeleteUser(answer);
    case pelmark::CMD_SET_USER_INFO: return DecodeSetUserInfo(answer);
    case pelmark::CMD_SET_PASSWORD: return DecodeSetPassword(answer);
    case pelmark::CMD_SET_DEVICE_INFO: return DecodeSetDeviceInfo(answer);
    case pelmark::CMD_DISPENSING_SUMMARY: return DecodeDispensing(answer);
    case pelmark::CMD_WEIGHT_HISTORY: return DecodeWeightHistory(answer);
  }
}

void DataCenter::DecodeDeviceInfo(const AnswerView& answer) {
  bool firstSuccess = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.deviceAnswerReceived = true;
    if (answer.result == 0 && !model_.deviceSuccessReported) {
      model_.deviceSuccessReported = true;
      firstSuccess = true;
    }
  }
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_DEVICE_INFO, answer.result), STATUS_FAILURE);
  if (firstSuccess) PostStatus(StatusTextsOf(pelmark::CMD_DEVICE_INFO).success, STATUS_SUCCESS);

  const int records = static_cast<int>(answer.dataSize / DeviceInfoRecordLayout::kSize);
  if (deviceTable_ && records > 0) deviceTable_->UpdateInfoValues(answer.data, records);

  std::vector<GprsBaseInfo> next;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    auto& pending = model_.pendingDevices;
    const size_t take = std::min<size_t>(pending.size(), kQueryBatch);
    next.assign(pending.begin(), pending.begin() + take);
    pending.erase(pending.begin(), pending.begin() + take);
  }
  if (!next.empty()) SendDeviceBatch(next);
  PostNotification(NOTIFY_DEVICE_INFO);
}

void DataCenter::DecodeUserInfo(const AnswerView& answer) {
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

  std::vector<UserBaseInfo> next;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    for (size_t at = 0; at + UserInfoRecord::kSize <= answer.dataSize; at += UserInfoRecord::kSize) {
      UserInfoRecord record;
      std::copy_n(answer.data + at, UserInfoRecord::kSize, record.bytes.begin());
      model_.userInfos.push_back(record);
    }
    model_.requeryName.clear();
    auto& pending = model_.pendingUsers;
    const size_t take = std::min<size_t>(pending.size(), kQueryBatch);
    next.assign(pending.begin(), pending.begin() + take);
    pending.erase(pending.begin(), pending.begin() + take);
  }
  if (next.empty()) return PostNotification(NOTIFY_USER_INFO);
  const std::vector<uint8_t> data = UserInfoRequest(next);
  SendCommand(pelmark::CMD_USER_INFO, data.data(), static_cast<int>(data.size()));
}

void DataCenter::DecodeDeleteUser(const AnswerView& answer) {
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_DELETE_USER, answer.result), STATUS_FAILURE);
  PostStatus(StatusTextsOf(pelmark::CMD_DELETE_USER).success, STATUS_SUCCESS);
  bool removed = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    auto& infos = model_.userInfos;
    auto it = std::find_if(infos.begin(), infos.end(), [this](const UserInfoRecord& r) {
      return r.UserName() == model_.pendingDeletionName;
    });
    if (it != infos.end()) {
      infos.erase(it);
      removed = true;
    }
  }
  PostNotification(removed ? NOTIFY_USER_INFO : NOTIFY_DELETED_USER_UNKNOWN);
}

void DataCenter::DecodeSetUserInfo(const AnswerView& answer) {
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_SET_USER_INFO, answer.result), STATUS_FAILURE);
  PostStatus(StatusTextsOf(pelmark::CMD_SET_USER_INFO).success, STATUS_SUCCESS);
  std::string requery;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    requery = model_.requeryName;
  }
  if (!requery.empty()) {
    const std::vector<uint8_t> data = UserInfoRequestFor(requery);
    SendCommand(pelmark::CMD_USER_INFO, data.data(), static_cast<int>(data.size()));
  }
  PostNotification(NOTIFY_USER_INFO_SET);
}

void DataCenter::DecodeSetPassword(const AnswerView& answer) {
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_SET_PASSWORD, answer.result), STATUS_FAILURE);
  PostStatus(StatusTextsOf(pelmark::CMD_SET_PASSWORD).success, STATUS_SUCCESS);
  std::function<void(const std::string&)> prompt;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    settings_.password = model_.pendingPassword;  // written to config.ini at exit
    prompt = passwordPrompt_;
  }
  if (prompt) prompt(kPasswordChangedPrompt);
  PostNotification(NOTIFY_PASSWORD_SET);
}

void DataCenter::DecodeSetDeviceInfo(const AnswerView& answer) {
  if (answer.result != 0)
    return PostStatus(FailureText(pelmark::CMD_SET_DEVICE_INFO, answer.result), STATUS_FAILURE);
  PostStatus(StatusTextsOf(pelmark::CMD_SET_DEVICE_INFO).success, STATUS_SUCCESS);
  RefreshDevices(1);
  PostNotification(NOTIFY_DEVICE_INFO_SET);
}

void DataCenter::DecodeDispensing(const AnswerView& answer) {
  if (answer.result != 0)
    return PostStatus(FailureText(pelmark::CMD_DISPENSING_SUMMARY, answer.result), STATUS_FAILURE);
  PostStatus(StatusTextsOf(pelmark::CMD_DISPENSING_SUMMARY).success, STATUS_SUCCESS);
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.dispensing->Decode(answer.data, answer.dataSize);
  }
  PostNotification(NOTIFY_DISPENSING);
}

void DataCenter::DecodeWeightHistory(const AnswerView& answer) {
  if (answer.result != 0) return PostStatus(FailureText(pelmark::CMD_WEIGHT_HISTORY, answer.result), STATUS_FAILURE);
  std::vector<WeightSample> samples = DecodeWeightSamples(answer.data, answer.dataSize);
  PostStatus(WeightHistorySuccessText(static_cast<int>(samples.size())), STATUS_SUCCESS);
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.weightSamples = std::move(samples);
  }
  PostNotification(NOTIFY_WEIGHT_HISTORY);
}

}  // namespace quarnel
