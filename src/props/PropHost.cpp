#include "props/PropHost.h"

#include "mainwindow/Client.h"
#include "mainwindow/TableInput.h"
#include "model/TextHelpers.h"

PropHost::PropHost(Client& client)
    : CreatePlugin(LoadPropPlugin)
    , linkProp_(*this)
    , inputProp_(*this)
    , client_(client)
{
    client_.linkSeams.prop = &linkProp_;
    client_.input->seams.propHost = &inputProp_;
}

PropHost::~PropHost() = default;

bool PropHost::InitProp() { return false; }

void PropHost::ExitProp(int16_t /*code*/) {}

void PropHost::HideProps() {}

bool PropHost::HasPlugin() const { return client_.input->prop.PropDll != nullptr; }

int16_t PropHost::GameDllState() const { return client_.input->prop.Prop_GameDllState; }

void PropHost::DisallowProps() { client_.input->prop.Prop_GameDllState = kPropNotAllowed; }

void PropHost::Rec_MSG(MessageFrame& /*frame*/) {}

void PropHost::rec_state(int16_t /*kind*/, bool /*value*/, int16_t /*seat*/) {}

void PropHost::ClearUser(int16_t /*seat*/) {}

void PropHost::Ainit(const QString& /*file*/) {}

void PropHost::InitShowEnd() {}

void PropHost::PropHandOver(bool /*drawnHand*/) {}

bool PropHost::SetUserinfo(int16_t /*seat*/) { return true; }

void PropHost::AddSystemMessage(const QString& /*text*/) {}

void PropHost::ShowPropLabel(const QString& /*text*/, const std::vector<int32_t>& /*rect*/,
                             const std::vector<int32_t>& /*style*/)
{
}

void PropHost::PlayBaoXiang() {}

void PropHost::OpenBox(int16_t /*pick*/) {}

void PropHost::TimerProp_Timer() {}

void PropHost::ImgProp_Click(int /*index*/) {}

void PropHost::Bank_Click() {}

void PropHost::Bank_MouseMove() {}

int PropHost::LinkProp::GameDllState() { return host.GameDllState(); }

void PropHost::LinkProp::RecMsg(MessageFrame& frame) { host.Rec_MSG(frame); }

void PropHost::LinkProp::UpdataMyProp(bool /*value*/) {}

void PropHost::LinkProp::ExitProp(int code) { host.ExitProp(static_cast<int16_t>(code)); }

int DisplayWidth(const QString& /*text*/) { return 0; }
